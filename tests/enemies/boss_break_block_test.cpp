// BossBreakBlock: each boss opens the gates of its own scene; a beaten walker boss opens them anywhere.
#include "enemies/boss_break_block.h"

#include <gtest/gtest.h>

#include "enemies/boss_fixture.h"
#include "player/level_end_flags.h"

namespace {

using boss_test::BossFixture;

TEST_F(BossFixture, BossGateOpensOnlyForTheBossOfItsScene) {
  struct Case {
    const char* scene;
    bool* flag;
    bool opens;
  };
  for (const Case c :
       {Case{"L27", &LevelEndFlags::arraiBossBreak, true}, Case{"L27", &LevelEndFlags::boss3BossBreak, false},
        Case{"L39", &LevelEndFlags::boss3BossBreak, true}, Case{"L39", &LevelEndFlags::arraiBossBreak, false},
        Case{"L444", &LevelEndFlags::orangeDragonBreak, true},
        Case{"L51", &LevelEndFlags::orangeDragonBreak, false},
        Case{"L51", &LevelEndFlags::arraiSemiBossBreak, false}}) {
    SCOPED_TRACE(std::string(c.scene));
    Load(R"(, {"template": "BossGate", "name": "Gate", "position": [3, 1]})", c.scene);
    game->RunFrames(2);
    ASSERT_NE(Find("Gate"), nullptr);
    *c.flag = true;
    game->RunFrames(2);
    EXPECT_EQ(Find("Gate") == nullptr, c.opens);
    *c.flag = false;
  }
}

TEST_F(BossFixture, BeatenWalkerBossOpensBossGatesInAnyScene) {
  Load(R"(, {"template": "BossGate", "name": "Gate", "position": [3, 1]},
        {"template": "BossWalker", "name": "Walker", "position": [-3, 1.5]})",
       "L51");
  game->RunSeconds(0.2);
  ASSERT_NE(Find("Gate"), nullptr);
  for (int i = 0; i < 10 && Find("Walker"); ++i) {
    Shoot(Find("Walker")->Position());
    game->RunSeconds(0.1);
  }
  ASSERT_EQ(Find("Walker"), nullptr);
  game->RunFrames(2);
  EXPECT_EQ(Find("Gate"), nullptr);
}

}  // namespace
