#include "player/lives_display.h"

#include <gtest/gtest.h>

#include <string>

#include "core/call_stage1_script.h"
#include "core/save_keys.h"
#include "harness/test_game.h"
#include "platform/ui/ui_text.h"

namespace {

using mox::testing::TestGame;

// A first frame far shorter than a physics step: drawn before any FixedUpdate, as a fast machine draws
// the first picture of a freshly loaded scene.
constexpr float kShortFrame = 0.001f;

// The heads-up display of a generated section, of a boss arena and of the first meadow act.
class LivesDisplayFirstFrame : public ::testing::TestWithParam<const char*> {};

TEST_P(LivesDisplayFirstFrame, ShowsThePlaceholderInsteadOfTheRunsLives) {
  TestGame game;
  game.store().SetInt(save_keys::kLevel, 1);
  CallStage1Script::level = 1;
  game.store().SetInt(save_keys::kCoin, 13 * 30 + 7);
  ASSERT_TRUE(game.LoadScene(GetParam()));
  game.RunFrames(1, kShortFrame);
  auto* lives = game.engine().Find("Lives");
  ASSERT_NE(lives, nullptr);
  EXPECT_EQ(lives->Component<mox::UiText>()->text, "13");
}

INSTANTIATE_TEST_SUITE_P(Sections, LivesDisplayFirstFrame, ::testing::Values("L51", "L20", "L12"));

}  // namespace
