#include "course/control_scheme_report.h"

#include "core/save_keys.h"
#include "platform/engine/engine.h"
#include "platform/online/online_store.h"

std::string SousaName(int controlNumber) {
  if (controlNumber == 0) return "Gyro";
  if (controlNumber == 1) return "Soft";
  return "error";
}

void 情報収集::Start() {
  auto& engine = GetEngine();
  ID = engine.Store().GetString(save_keys::kId, save_keys::kIdDefault);
  controlnumber = engine.Store().GetInt(save_keys::kSoftKey, 0);
  sousa = SousaName(controlnumber);
  auto* online = engine.System<mox::OnlineStore>();
  if (!online) return;
  mox::OnlineQuery query(kClass);
  query.WhereEqualTo("ID", ID);
  // The store outlives every scene, so the answer may come after this one has gone.
  online->Find(query, [online, id = ID, name = sousa](std::vector<mox::OnlineRecord> records,
                                                      std::optional<mox::OnlineError> error) {
    if (error) return;
    mox::OnlineRecord record = records.empty() ? mox::OnlineRecord(kClass) : records.front();
    record.Set("ID", id);
    record.Set("sousa", name);
    online->Save(record);
  });
}
