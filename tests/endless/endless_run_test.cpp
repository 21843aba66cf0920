#include <gtest/gtest.h>

#include "core/save_keys.h"
#include "endless/endless_manager_script.h"
#include "harness/test_game.h"
#include "platform/ui/ui_text.h"
#include "player/player.h"
#include "scripted_run.h"

namespace {

// The meadow stage played by the input script beside this test: Mox runs until a gap or a walker ends
// the run, the result panel shows the distance, the best is the distance, and the player's online record
// (the game's embedded store) holds the same best.
TEST(EndlessRun, ScriptedMeadowRunEndsOnTheResultPanelWithItsDistanceAsBestLocallyAndOnline) {
  mox::testing::TestGame game;
  game.store().SetString(save_keys::kId, "runner");
  ASSERT_TRUE(endless_testing::RunUntilLost(game.engine(), "EndlessA"));
  EXPECT_TRUE(game.Find("Mox").Get<Player>()->stop);
  const float distance = EndlessManagerScript::到達距離;
  EXPECT_GT(distance, 20) << "past the scene's own ground";
  EXPECT_FLOAT_EQ(game.store().GetFloat(save_keys::Endless(1), -1), distance);
  EXPECT_EQ(game.Find("ResultScore").Component<mox::UiText>()->text,
            "YOUR SCORE：" + EndlessManagerScript::Metres(distance));
  EXPECT_FLOAT_EQ(endless_testing::OnlineBest(game.engine(), "runner", "ScoreA"), distance);
}

// Ten minutes of a run at dash speed lay some 230 segments; those left behind go, so the scene holds about
// as many entities at the end as early on.
TEST(EndlessRun, ALongRunRemovesTheSegmentsItLeavesBehind) {
  mox::testing::TestGame game;
  ASSERT_TRUE(game.LoadScene("EndlessA"));
  auto& engine = game.engine();
  engine.Destroy(game.Find("Mox"));
  mox::Entity& camera = game.Find("Main Camera");
  constexpr float kDashUnitsPerFrame = 7.8f / 60;
  size_t early = 0, most = 0;
  for (int frame = 0; frame < 10 * 60 * 60; frame += 8) {
    camera.SetPosition(camera.Position() + mox::Vec2{8 * kDashUnitsPerFrame, 0});
    game.RunFrames(1);
    const size_t count = engine.AllEntities().size();
    if (frame == 60 * 60) early = count;
    if (frame > 60 * 60) most = std::max(most, count);
  }
  EXPECT_GT(EndlessManagerScript::到達距離, 3400);
  ASSERT_GT(early, 0u);
  EXPECT_LT(most, early * 3 / 2) << "early " << early;
}

}  // namespace
