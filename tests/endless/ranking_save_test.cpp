#include "endless/ranking_save.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/save_keys.h"
#include "harness/test_game.h"
#include "platform/online/online_store.h"
#include "platform/ui/ui_text.h"

namespace {

using mox::testing::CopyGameData;
using mox::testing::RunUntilAnswered;
using mox::testing::TempDir;
using mox::testing::TestGame;

std::string RankingScene() {
  std::string rows;
  for (int i = 0; i < 10; ++i) {
    const std::string n = std::to_string(i);
    rows += R"(, {"name": "S)" + n + R"(", "rect": {"size": [100, 20]}, "text": {"text": "old"}})";
    rows += R"(, {"name": "N)" + n + R"(", "rect": {"size": [100, 20]}, "text": {"text": "old"}})";
  }
  return R"({"entities": [{"name": "Ranking", "active": false, "behaviours": [{"type": "RankingSave", "fields": {
    "stage": "B", "Score": ["S0", "S1", "S2", "S3", "S4", "S5", "S6", "S7", "S8", "S9"],
    "Name": ["N0", "N1", "N2", "N3", "N4", "N5", "N6", "N7", "N8", "N9"]}}]})" +
         rows + "]}";
}

// The ranking view on the game's embedded record store, with other players' records saved first.
struct RankingFixture : ::testing::Test {
  TempDir data;
  std::unique_ptr<TestGame> game;

  void Boot(bool brokenStore = false) {
    CopyGameData(data);
    if (brokenStore) data.Write(mox::OnlineStore::kClassesFile, "{");
    game = std::make_unique<TestGame>(data.path());
    ASSERT_TRUE(game->LoadSceneJson(RankingScene()));
    game->store().SetString(save_keys::kId, "me");
    game->store().SetString(save_keys::kName, "Mox");
  }
  mox::OnlineStore& Online() { return *game->engine().System<mox::OnlineStore>(); }
  void SaveOther(const std::string& id, float scoreB, float scoreC) {
    mox::OnlineRecord record(RankingSave::kClass);
    record.Set("ID", id);
    record.Set("Name", "p-" + id);
    record.Set("ScoreB", scoreB);
    record.Set("ScoreC", scoreC);
    bool done = false;
    Online().Save(record, [&done](auto, auto) { done = true; });
    ASSERT_TRUE(RunUntilAnswered(game->engine(), [&] { return done; }));
  }
  std::vector<mox::OnlineRecord> Mine() {
    std::vector<mox::OnlineRecord> found;
    bool done = false;
    Online().Find(mox::OnlineQuery(RankingSave::kClass).WhereEqualTo("ID", "me"), [&](auto records, auto) {
      found = std::move(records);
      done = true;
    });
    EXPECT_TRUE(RunUntilAnswered(game->engine(), [&] { return done; }));
    return found;
  }
  // Found while hidden too.
  mox::Entity& View() {
    for (mox::Entity* e : game->engine().AllEntities())
      if (e->Name() == "Ranking") return *e;
    throw std::runtime_error("no ranking view");
  }
  std::string Text(const std::string& name) { return game->Find(name).Component<mox::UiText>()->text; }
  // Opens the view (again) and waits until ROW shows TEXT (empty: anything new).
  void Open(const std::string& row, const std::string& text) {
    mox::Entity& view = View();
    view.SetActive(false);
    view.SetActive(true);
    ASSERT_TRUE(RunUntilAnswered(game->engine(),
                                 [&] { return text.empty() ? Text(row) != "old" : Text(row) == text; }))
        << row << " never showed " << text;
    game->RunFrames(5);
  }
};

TEST_F(RankingFixture, SendCreatesTheOwnRecordAndTheStagesTopRowsReadRankScoreAndName) {
  Boot();
  game->store().SetFloat(save_keys::Endless(2), 812.3f);
  SaveOther("a", 300.5f, 7);
  SaveOther("b", 200.5f, 7);
  SaveOther("c", 100.5f, 7);
  Open("S2", "");  // the own record may or may not have been saved before the list was read
  ASSERT_TRUE(RunUntilAnswered(game->engine(), [&] { return !Mine().empty(); }));
  const mox::OnlineRecord mine = Mine().front();
  EXPECT_EQ(mine.Get("ScoreA").ToText(), "0");
  EXPECT_TRUE(mine.Get("ScoreB").IsFloat());
  EXPECT_EQ(mine.Get("ScoreB").ToText(), "812.3");
  EXPECT_EQ(mine.Get("Name").ToText(), "Mox");
  Open("S9", "YOU.812.3m");  // again, now that the own record exists
  ASSERT_TRUE(RunUntilAnswered(game->engine(), [&] { return Text("S0") == "1.812.3m"; }));
  EXPECT_EQ(Text("S0"), "1.812.3m");
  EXPECT_EQ(Text("N0"), "Mox");
  EXPECT_EQ(Text("S1"), "2.300.5m");
  EXPECT_EQ(Text("N3"), "p-c");
  for (const char* untouched : {"S4", "S8", "N8"})
    EXPECT_EQ(Text(untouched), "old") << "four players leave " << untouched;
  EXPECT_EQ(Text("S9"), "YOU.812.3m");
  EXPECT_EQ(Text("N9"), "Mox");
}

TEST_F(RankingFixture, AChosenStageShowsItsOwnScoresInTheSameRows) {
  Boot();
  game->store().SetFloat(save_keys::Endless(3), 2.5f);
  SaveOther("a", 0, 40);
  Open("S0", "1.0m");
  ASSERT_TRUE(RunUntilAnswered(game->engine(), [&] { return !Mine().empty(); }));
  View().Get<RankingSave>()->EndlessScoreGet("C");
  // The own row and the list are two queries, answered in either order: wait for both.
  ASSERT_TRUE(
      RunUntilAnswered(game->engine(), [&] { return Text("S9") == "YOU.2.5m" && Text("S0") != "1.0m"; }));
  EXPECT_EQ(Text("S0"), "1.40m");
  EXPECT_EQ(Text("S1"), "2.2.5m");
}

TEST_F(RankingFixture, AStoreThatCannotAnswerShowsTheFixedMessagesAndLeavesTheOwnRow) {
  Boot(true);
  Open("S1", RankingSave::kFailedCheck);
  EXPECT_EQ(Text("S0"), RankingSave::kFailed);
  EXPECT_EQ(Text("S1"), RankingSave::kFailedCheck);
  EXPECT_EQ(Text("N0"), "old");
  EXPECT_EQ(Text("S9"), "old");
  View().Get<RankingSave>()->EndlessScoreGet("C");
  ASSERT_TRUE(RunUntilAnswered(game->engine(), [&] { return Text("S0") == RankingSave::kFailedChosen; }));
  EXPECT_EQ(Text("S1"), RankingSave::kFailedChosenCheck);
}

}  // namespace
