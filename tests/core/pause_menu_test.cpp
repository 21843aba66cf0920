// The pause of a level: Escape or the pad's start freezes the game with the panel shown, the same key
// carries on from where it stopped, and going back to the title leaves the clock running.
#include "core/pause_menu.h"

#include <gtest/gtest.h>

#include <sstream>

#include "harness/test_game.h"
#include "platform/input/input.h"
#include "platform/input/input_script.h"

namespace {

using mox::testing::TestGame;

void Play(TestGame& game, const std::string& text) {
  std::istringstream in(text);
  mox::DataErrors errors;
  auto script = mox::InputScript::Parse(in, "pause", errors);
  ASSERT_TRUE(script);
  game.engine().System<mox::Input>()->Play(*script);
}

TEST(PauseMenu, EscapeOrStartFreezesTheLevelUnderThePanelAndTheSameKeyCarriesOn) {
  for (const auto& [press, again] :
       {std::pair{"1.0 key Escape\n", "2.0 key Escape\n"},
        std::pair{"0.1 pad connect\n1.0 pad press start\n1.05 pad release start\n",
                  "2.0 pad press start\n2.05 pad release start\n"}}) {
    SCOPED_TRACE(press);
    TestGame game;
    ASSERT_TRUE(game.LoadScene("L11"));
    Play(game, std::string("0.2 axis Horizontal 1\n") + press + again);
    game.RunSeconds(1.2);
    EXPECT_EQ(game.engine().GetTime().timeScale, 0);
    PauseMenu& pause = *game.Find("Pause").Get<PauseMenu>();
    EXPECT_TRUE(pause.Paused());
    mox::Entity& panel = game.Find("PausePanel");
    EXPECT_TRUE(panel.ActiveSelf());
    const float x = game.Find("Mox").Position().x;
    game.RunSeconds(0.6);
    EXPECT_EQ(game.Find("Mox").Position().x, x) << "nothing moves while paused";
    game.RunSeconds(0.6);
    EXPECT_EQ(game.engine().GetTime().timeScale, 1);
    EXPECT_FALSE(pause.Paused());
    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_GT(game.Find("Mox").Position().x, x) << "the run goes on";
  }
}

TEST(PauseMenu, BackToTheTitleLeavesTheClockRunning) {
  TestGame game;
  ASSERT_TRUE(game.LoadScene("L11"));
  Play(game, "0.5 key Escape\n1.0 click Back to title\n");
  game.RunSeconds(2);
  EXPECT_EQ(game.engine().ActiveScene(), "Title");
  EXPECT_EQ(game.engine().GetTime().timeScale, 1);
}

}  // namespace
