#include <gtest/gtest.h>

#include <fstream>

#include "core/save_keys.h"
#include "harness/test_game.h"
#include "platform/input/input.h"
#include "platform/input/input_script.h"
#include "player/life_script.h"
#include "player/player.h"
#include "score/coin_script.h"

namespace {

// The practice course played by the input script kept beside this test, with 30 coins: it swims, turns
// over in the anti-gravity hall, is hit by the walker, pays a life for a fall and restarts the act, and
// then, with no coins left, falls again and reaches the game over.
TEST(PracticeCourse, ScriptedRunSwimsFlipsIsHitRetriesAndEndsInTheGameOver) {
  mox::testing::TestGame game;
  game.store().SetInt(save_keys::kCoin, 30);
  ASSERT_TRUE(game.LoadScene("L1000"));
  std::ifstream file(std::string(MOX_SOURCE_DATA_DIR) + "/../tests/player/l1000_lives.script");
  ASSERT_TRUE(file);
  mox::DataErrors errors;
  auto script = mox::InputScript::Parse(file, "l1000_lives.script", errors);
  ASSERT_TRUE(script);
  auto& engine = game.engine();
  engine.System<mox::Input>()->Play(*script);
  bool swam = false, flipped = false, hit = false, onCeiling = false;
  std::vector<std::string> scenes{"L1000"};
  game.RunUntil(
      [&] {
        if (engine.ActiveScene() != scenes.back()) scenes.push_back(engine.ActiveScene());
        if (scenes.size() == 1)
          if (mox::Entity* mox = engine.Find("Mox")) {
            const Player& p = *mox->Get<Player>();
            swam = swam || p.WATER;
            flipped = flipped || p.反重力;
            onCeiling = onCeiling || (p.反重力 && p.isGrounded && mox->Position().y > 7);
            hit = hit || (mox->LayerName() == "PlayerDamage" &&
                          engine.Find("Life")->Get<LifeScript>()->Width() < 500);
          }
        return engine.ActiveScene() == "gameover";
      },
      40);
  EXPECT_TRUE(swam) << "through the pool";
  EXPECT_TRUE(flipped) << "into the anti-gravity hall";
  EXPECT_TRUE(onCeiling) << "standing on its ceiling";
  EXPECT_TRUE(hit) << "hurt by the walker";
  EXPECT_EQ(scenes, (std::vector<std::string>{"L1000", "retry1000", "L1000", "gameover"}));
  EXPECT_EQ(game.store().GetInt(save_keys::kMiss, 0), 2);
  EXPECT_EQ(CoinScript::coin, 0);
}

}  // namespace
