#include "endless/endless_manager_script.h"

#include <gtest/gtest.h>

#include <set>

#include "core/save_keys.h"
#include "harness/test_game.h"
#include "platform/ui/ui_text.h"

namespace {

using mox::testing::CopyGameData;
using mox::testing::TempDir;
using mox::testing::TestGame;

TEST(EndlessDistance, RoundsTheTenthsToNearestWithHalvesToEven) {
  struct Case {
    float mainCameraX;
    float metres;
  };
  for (const Case c : {Case{0, 0}, Case{-2, -1.5f}, Case{1, 0.8f}, Case{3, 2.2f}, Case{-0.01f, 0}}) {
    EXPECT_FLOAT_EQ(EndlessManagerScript::DistanceAt(c.mainCameraX), c.metres) << c.mainCameraX;
    EXPECT_FALSE(std::signbit(EndlessManagerScript::DistanceAt(c.mainCameraX)) && c.metres == 0)
        << "shows -0.0m";
  }
}

TEST(EndlessDistance, LevelRisesEvery250MetresAndIsZeroBeforeTheStart) {
  struct Case {
    float metres;
    int level;
  };
  for (const Case c : {Case{249.9f, 0}, Case{250, 1}, Case{-1.5f, 0}, Case{-10.5f, 0}, Case{500, 2}})
    EXPECT_EQ(EndlessManagerScript::LevelAt(c.metres), c.level) << c.metres;
}

// A stage of six plain segments, 10 units wide, with 3 eligible at first and 2 more per level.
struct ManagerFixture : ::testing::Test {
  TempDir data;
  std::unique_ptr<TestGame> game;

  void SetUp() override {
    CopyGameData(data);
    for (int i = 0; i < 6; ++i)
      data.Write("templates/Seg" + std::to_string(i) + ".json",
                 R"({"name": "Seg)" + std::to_string(i) + R"(", "behaviours": [{"type": "EndlessGround"}]})");
    game = std::make_unique<TestGame>(data.path());
  }
  void Load(float best) {
    game->store().SetFloat(save_keys::Endless(2), best);
    ASSERT_TRUE(game->LoadSceneJson(R"({"entities": [
      {"name": "Main Camera", "tag": "MainCamera", "position": [14.06, 5], "camera": {"orthographicSize": 7.9}},
      {"name": "Manager", "behaviours": [{"type": "EndlessManagerScript", "fields": {
        "mainCamera": "Main Camera", "このシーンのレベル": 2, "初期プレハブの種類": 3, "種類増加変位": 2,
        "EndlessGround": ["Seg0", "Seg1", "Seg2", "Seg3", "Seg4", "Seg5"],
        "EndlessGroundWidth": [10, 10, 10, 10, 10, 10],
        "Score": "Score", "ResultScore": "Result", "HiScore": "Hi", "LEVEL": "Stage"}}]},
      {"name": "Score", "rect": {"size": [100, 20]}, "text": {"text": ""}},
      {"name": "Result", "rect": {"size": [100, 20]}, "text": {"text": ""}},
      {"name": "Hi", "rect": {"size": [100, 20]}, "text": {"text": ""}},
      {"name": "Stage", "rect": {"size": [100, 20]}, "text": {"text": ""}}]})"));
  }
  EndlessManagerScript& Manager() { return *game->Find("Manager").Get<EndlessManagerScript>(); }
  void CameraAt(float x) {
    game->Find("Main Camera").SetPosition({x, 5});
    game->RunFrames(1);
  }
  std::string Label(const char* name) { return game->Find(name).Component<mox::UiText>()->text; }
};

TEST_F(ManagerFixture, CameraPositionGivesTheDistanceLabelsAndStageLabel) {
  Load(0);
  CameraAt(14.06f);
  EXPECT_FLOAT_EQ(EndlessManagerScript::到達距離, 0);
  EXPECT_EQ(Label("Score"), "0.0m");
  EXPECT_EQ(Label("Stage"), "LEVEL-2");
  EXPECT_EQ(EndlessManagerScript::ThisStageLevel, 2);
  CameraAt(12.06f);
  EXPECT_FLOAT_EQ(EndlessManagerScript::到達距離, -1.5f);
  EXPECT_EQ(Label("Score"), "-1.5m");
  EXPECT_EQ(Label("Result"), "YOUR SCORE：-1.5m");
  EXPECT_EQ(Label("Hi"), "0.0m");
}

TEST_F(ManagerFixture, TheBestIsWrittenOnlyWhenTheDistancePassesIt) {
  Load(5);
  CameraAt(14.06f + 5 / 0.75f);
  ASSERT_FLOAT_EQ(EndlessManagerScript::到達距離, 5);
  // Changed behind the manager's back: a write of the equal distance would put 5 back.
  game->store().SetFloat(save_keys::Endless(2), 1);
  CameraAt(14.06f + 5 / 0.75f);
  EXPECT_FLOAT_EQ(game->store().GetFloat(save_keys::Endless(2), -1), 1);
  CameraAt(14.06f + 5.1f / 0.75f);
  EXPECT_FLOAT_EQ(game->store().GetFloat(save_keys::Endless(2), -1), 5.1f);
  EXPECT_EQ(Label("Hi"), "5.1m");
  CameraAt(14.06f);
  EXPECT_FLOAT_EQ(game->store().GetFloat(save_keys::Endless(2), -1), 5.1f)
      << "a shorter distance keeps the best";
}

TEST_F(ManagerFixture, SegmentsAreDrawnFromTheEligibleTemplatesAndNeverPastTheLast) {
  Load(0);
  std::set<int> drawnAtLevel0, drawnLater;
  std::vector<float> laidAt;
  float lastNextX = EndlessManagerScript::kFirstSegmentX;
  for (float x = 14.06f; x < 1400; x += 2) {
    CameraAt(x);
    auto& m = Manager();
    ASSERT_GE(m.Next, 0);
    ASSERT_LT(m.Next, 6) << "at camera x " << x;
    if (m.次X座標 != lastNextX) laidAt.push_back(lastNextX);
    lastNextX = m.次X座標;
    (EndlessManagerScript::Level == 0 ? drawnAtLevel0 : drawnLater).insert(m.Next);
    if (EndlessManagerScript::Level == 1) {
      EXPECT_EQ(m.プレハブの種類, 5);
    }
  }
  EXPECT_EQ(drawnAtLevel0, (std::set<int>{0, 1, 2}));
  EXPECT_EQ(drawnLater, (std::set<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(Manager().プレハブの種類, 7) << "raised once past the template count, then left";
  ASSERT_FALSE(laidAt.empty());
  EXPECT_FLOAT_EQ(laidAt.front(), 50) << "the first segment goes where the scene's ground ends";
  for (size_t i = 1; i < laidAt.size(); ++i)
    EXPECT_FLOAT_EQ(laidAt[i] - laidAt[i - 1], 10) << "one segment per frame";
}

}  // namespace
