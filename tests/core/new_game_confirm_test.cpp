// Starting a new game from the mode selection: at once with no saved run; while a continue point exists
// only after the question "this ends your saved run" is answered, and never when the player keeps the run.
#include <gtest/gtest.h>

#include <sstream>

#include "core/save_keys.h"
#include "core/save_level_script.h"
#include "harness/test_game.h"
#include "platform/input/input.h"
#include "platform/input/input_script.h"

namespace {

using mox::testing::TestGame;

struct Case {
  const char* continuePoint;
  const char* clicks;
  const char* scene;  // where the clicks lead
  int level;          // the mode stored, -1 none
};

TEST(NewGameConfirm, ANewGameEndsASavedRunOnlyWhenThePlayerSaysSo) {
  for (const Case c :
       {Case{"L11", "0.3 click Hard\n", "Level1", 2}, Case{"L12", "0.3 click Hard\n", "TitleModeSelect", -1},
        Case{"L12", "0.3 click Hard\n0.6 click Start New Run\n", "Level1", 2},
        Case{"L12", "0.3 click Hard\n0.6 click Keep Run\n0.9 click Easy\n", "TitleModeSelect", -1},
        Case{"L12", "0.3 click Hard\n0.6 click Keep Run\n0.9 click Easy\n1.2 click Start New Run\n", "Level1",
             0}}) {
    SCOPED_TRACE(c.clicks);
    TestGame game;
    SaveLevelScript::Continue = c.continuePoint;
    ASSERT_TRUE(game.LoadScene("TitleModeSelect"));
    std::istringstream in(c.clicks);
    mox::DataErrors errors;
    game.engine().System<mox::Input>()->Play(*mox::InputScript::Parse(in, "clicks", errors));
    game.RunSeconds(1.6);
    EXPECT_EQ(game.engine().ActiveScene(), c.scene);
    EXPECT_EQ(game.store().GetInt(save_keys::kLevel, -1), c.level);
  }
}

}  // namespace
