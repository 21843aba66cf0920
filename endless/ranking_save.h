#pragma once
// The endless ranking view: keeps the player's record in the online store (class "EndlessHighScore") up to
// date with the five local best distances, and shows one stage's top nine and the player's own entry. The
// requests never wait: their answers fill the rows when they arrive, in any order; rows an answer does not
// reach keep what they showed. Main thread only.
#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/entity_ref.h"

class RankingSave : public mox::Behaviour {
 public:
  static constexpr const char* kClass = "EndlessHighScore";
  static constexpr int kRows = 9;
  static constexpr int kOwnRow = 9;
  static constexpr const char* kOwnPrefix = "YOU.";
  // What the first two rows say when the ranking cannot be read: as the view opens, and for a chosen stage.
  static constexpr const char* kFailed = "取得できませんでした";
  static constexpr const char* kFailedCheck = "ネット接続を確認してね";
  static constexpr const char* kFailedChosen = "取得できませんでした…";
  static constexpr const char* kFailedChosenCheck = "接続を確認してね";

  // Rows 1 to 9 and, last, the player's own row.
  std::vector<mox::EntityRef> Score;
  std::vector<mox::EntityRef> Name;
  // The stage letter, A to E, of the ranking shown as the view opens.
  std::string stage = "A";

  void OnEnable() override;

  void EndlessScoreSend();
  void EndlessScoreGet(std::string c);

 private:
  void ShowRanking(const std::string& letter, const char* failed, const char* check);
  // NAME null leaves the row's name as it is.
  void SetRow(int row, const std::string& score, const std::string* name = nullptr) const;
};
