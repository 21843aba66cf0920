#include "endless/ranking_save.h"

#include "core/save_keys.h"
#include "core/text_display.h"
#include "platform/engine/engine.h"
#include "platform/online/online_store.h"
#include "platform/save/save_store.h"

namespace {

constexpr const char* kIdField = "ID";
constexpr const char* kNameField = "Name";
constexpr const char* kScoreFields[] = {"ScoreA", "ScoreB", "ScoreC", "ScoreD", "ScoreE"};

void FillRecord(mox::OnlineRecord& record, mox::SaveStore& store) {
  record.Set(kNameField, store.GetString(save_keys::kName, save_keys::kNameDefault));
  for (int stage = 1; stage <= 5; ++stage)
    record.Set(kScoreFields[stage - 1], store.GetFloat(save_keys::Endless(stage), 0));
}

}  // namespace

void RankingSave::OnEnable() {
  EndlessScoreSend();
  ShowRanking(stage, kFailed, kFailedCheck);
}

void RankingSave::EndlessScoreSend() {
  auto& engine = GetEngine();
  auto* online = engine.System<mox::OnlineStore>();
  if (!online) return;
  const std::string id = engine.Store().GetString(save_keys::kId, save_keys::kIdDefault);
  mox::OnlineQuery query(kClass);
  query.WhereEqualTo(kIdField, id);
  // The answer may come after this view is gone; the store and the save store outlive it.
  online->Find(query, [&engine, online, id](std::vector<mox::OnlineRecord> records,
                                            std::optional<mox::OnlineError> error) {
    if (error) return;
    mox::OnlineRecord record = records.empty() ? mox::OnlineRecord(kClass) : records.front();
    if (records.empty()) record.Set(kIdField, id);
    FillRecord(record, engine.Store());
    online->Save(record);
  });
}

void RankingSave::EndlessScoreGet(std::string c) {
  ShowRanking(c, kFailedChosen, kFailedChosenCheck);
}

void RankingSave::ShowRanking(const std::string& letter, const char* failed, const char* check) {
  auto& engine = GetEngine();
  auto* online = engine.System<mox::OnlineStore>();
  if (!online) return;
  const std::string field = "Score" + letter;
  mox::OnlineQuery query(kClass);
  query.OrderByDescending(field).SetLimit(kRows);
  const mox::EntityRef self = GetEntity().Ref();
  auto view = [self]() -> RankingSave* {
    mox::Entity* entity = self.Get();
    return entity ? entity->Get<RankingSave>() : nullptr;
  };
  online->Find(query, [view, field, failed, check](std::vector<mox::OnlineRecord> records,
                                                   std::optional<mox::OnlineError> error) {
    RankingSave* ranking = view();
    if (!ranking) return;
    if (error) {
      ranking->SetRow(0, failed);
      ranking->SetRow(1, check);
      return;
    }
    for (size_t i = 0; i < records.size() && i < kRows; ++i) {
      const std::string name = records[i].Get(kNameField).ToText();
      ranking->SetRow(static_cast<int>(i), std::to_string(i + 1) + "." + records[i].Get(field).ToText() + "m",
                      &name);
    }
  });
  query.WhereEqualTo(kIdField, engine.Store().GetString(save_keys::kId, save_keys::kIdDefault));
  online->Find(query,
               [view, field](std::vector<mox::OnlineRecord> records, std::optional<mox::OnlineError> error) {
                 RankingSave* ranking = view();
                 if (!ranking || error || records.empty()) return;
                 const std::string name = records.front().Get(kNameField).ToText();
                 ranking->SetRow(kOwnRow, kOwnPrefix + records.front().Get(field).ToText() + "m", &name);
               });
}

void RankingSave::SetRow(int row, const std::string& score, const std::string* name) const {
  if (row < static_cast<int>(Score.size()))
    if (mox::Entity* label = Score[row].Get()) ShowText(*label, score);
  if (row < static_cast<int>(Name.size()))
    if (mox::Entity* label = Name[row].Get(); label && name) ShowText(*label, *name);
}
