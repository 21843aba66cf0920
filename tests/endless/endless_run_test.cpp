#include <gtest/gtest.h>

#include <fstream>

#include "core/save_keys.h"
#include "endless/endless_manager_script.h"
#include "endless/ranking_save.h"
#include "harness/test_game.h"
#include "platform/input/input.h"
#include "platform/input/input_script.h"
#include "platform/online/online_store.h"
#include "platform/ui/ui_text.h"
#include "player/player.h"

namespace {

// The meadow stage played by the input script beside this test: Mox runs until a gap or a walker ends
// the run, the result panel shows the distance, the best is the distance, and the player's online record
// (the game's embedded store) holds the same best.
TEST(EndlessRun, ScriptedMeadowRunEndsOnTheResultPanelWithItsDistanceAsBestLocallyAndOnline) {
  mox::testing::TestGame game;
  game.store().SetString(save_keys::kId, "runner");
  ASSERT_TRUE(game.LoadScene("EndlessA"));
  std::ifstream file(std::string(MOX_SOURCE_DATA_DIR) + "/../tests/endless/endless_a_run.script");
  ASSERT_TRUE(file);
  mox::DataErrors errors;
  auto script = mox::InputScript::Parse(file, "endless_a_run.script", errors);
  ASSERT_TRUE(script);
  auto& engine = game.engine();
  engine.System<mox::Input>()->Play(*script);
  const Player& mox = *game.Find("Mox").Get<Player>();
  ASSERT_TRUE(game.RunUntil([&] { return mox.EndlessResult.Get()->ActiveInHierarchy(); }, 120));
  EXPECT_TRUE(mox.stop);
  const float distance = EndlessManagerScript::到達距離;
  EXPECT_GT(distance, 20) << "past the scene's own ground";
  EXPECT_FLOAT_EQ(game.store().GetFloat(save_keys::Endless(1), -1), distance);
  EXPECT_EQ(game.Find("ResultScore").Component<mox::UiText>()->text,
            "YOUR SCORE：" + EndlessManagerScript::Metres(distance));

  float online = -1;
  ASSERT_TRUE(game.RunUntil(
      [&] {
        bool done = false;
        engine.System<mox::OnlineStore>()->Find(
            mox::OnlineQuery(RankingSave::kClass).WhereEqualTo("ID", "runner"), [&](auto records, auto) {
              if (!records.empty()) online = static_cast<float>(records.front().Get("ScoreA").ToDouble());
              done = true;
            });
        game.RunUntil([&] { return done; }, 5);
        return online >= 0;
      },
      10));
  EXPECT_FLOAT_EQ(online, distance);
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
