#include "course/course_upload.h"

#include <chrono>
#include <cstdio>

#include "core/save_keys.h"
#include "core/scene_names.h"
#include "core/text_display.h"
#include "platform/engine/engine.h"
#include "platform/online/online_store.h"

std::string CourseIdFor(const std::string& userId, int slot) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%04d", slot);
  return userId + "-" + digits;
}

void CourseUpload::Start() {
  auto& store = GetEngine().Store();
  ID = store.GetString(save_keys::kId, save_keys::kIdDefault);
  username = store.GetString(save_keys::kName, save_keys::kNameDefault);
  Slotnumber = store.GetInt(save_keys::kMakeData, 0);
  if (mox::Entity* label = Coursename.Get())
    ShowText(*label, store.GetString(save_keys::MakeName(Slotnumber), save_keys::kMakeNameDefault));
  CourseID = CourseIdFor(ID, Slotnumber);
  store.SetString(save_keys::kCid, CourseID);
  if (mox::Entity* label = courseIdLabel.Get()) ShowText(*label, "コースID:" + CourseID);
}

void CourseUpload::CourseUp() {
  auto* online = GetEngine().System<mox::OnlineStore>();
  if (!online || busy_) return;
  uploadtime = std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
  busy_ = true;
  ShowStatus(kUploading);
  const mox::EntityRef self = GetEntity().Ref();
  mox::OnlineQuery query(kClass);
  query.WhereEqualTo("CID", CourseID);
  online->Find(query, [self](std::vector<mox::OnlineRecord> records, std::optional<mox::OnlineError> error) {
    mox::Entity* entity = self.Get();
    auto* upload = entity ? entity->Get<CourseUpload>() : nullptr;
    if (!upload) return;
    upload->busy_ = false;
    if (error) {
      upload->ShowStatus("");
      return;
    }
    upload->Uploaded(std::move(records));
  });
}

void CourseUpload::Uploaded(std::vector<mox::OnlineRecord> records) {
  auto& engine = GetEngine();
  auto& store = engine.Store();
  mox::OnlineRecord record = records.empty() ? mox::OnlineRecord(kClass) : records.front();
  record.Set("CID", CourseID);
  record.Set("ID", ID);
  record.Set("CName", store.GetString(save_keys::MakeName(Slotnumber), save_keys::kMakeNameDefault));
  record.Set("Name", username);
  record.Set("star", 0);
  record.Set("play", 0);
  record.Set("clear", 0);
  record.Set("Cdata", store.GetString(save_keys::Make(Slotnumber), ""));
  record.Set("UploadTime", uploadtime);
  engine.System<mox::OnlineStore>()->Save(record);
  engine.LoadScene(scenes::kCourseUploadFinish);
}

void CourseUpload::ShowStatus(const std::string& text) const {
  if (mox::Entity* label = status.Get()) ShowText(*label, text);
}
