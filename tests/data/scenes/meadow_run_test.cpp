// Level 1 played end to end by the input scripts beside this test, from start-up through the title and the
// mode selection: to the card of level 2 on EASY and on HARD, and a run that loses every life in the
// second section. The sections are laid out so that a steady run-and-jump rhythm clears them.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/save_keys.h"
#include "harness/test_game.h"
#include "platform/input/input.h"
#include "platform/input/input_script.h"
#include "score/coin_script.h"
#include "score/score_script.h"

namespace {

using mox::testing::TestGame;

std::optional<mox::InputScript> LoadScript(const std::string& name) {
  std::ifstream file(std::string(MOX_SOURCE_DATA_DIR) + "/../tests/data/scenes/" + name);
  mox::DataErrors errors;
  if (!file) return std::nullopt;
  return mox::InputScript::Parse(file, name, errors);
}

// Plays SCRIPT from the first scene until FINAL is active, and returns the scenes passed through.
std::vector<std::string> Play(TestGame& game, const std::string& script, const std::string& final) {
  auto input = LoadScript(script);
  EXPECT_TRUE(input) << script;
  if (!input) return {};
  auto& engine = game.engine();
  EXPECT_TRUE(game.LoadScene("LOADING"));
  engine.System<mox::Input>()->Play(*input);
  std::vector<std::string> scenes{engine.ActiveScene()};
  game.RunUntil(
      [&] {
        if (engine.ActiveScene() != scenes.back()) scenes.push_back(engine.ActiveScene());
        return engine.ActiveScene() == final;
      },
      200);
  return scenes;
}

const std::vector<std::string> kToTheTitle{"LOADING", "startup", "Title", "TitleModeSelect", "Level1"};

std::vector<std::string> Then(std::vector<std::string> scenes, const std::vector<std::string>& more) {
  scenes.insert(scenes.end(), more.begin(), more.end());
  return scenes;
}

TEST(MeadowRun, TheScriptedRunReachesLevelTwoAndTheSaveHoldsWhatItEarned) {
  int easyScore = 0;
  for (const auto& [script, mode] :
       {std::pair{"meadow_easy.script", 0}, std::pair{"meadow_hard.script", 2}}) {
    SCOPED_TRACE(script);
    TestGame game;
    EXPECT_EQ(Play(game, script, "Level2"), Then(kToTheTitle, {"L11", "L12", "L18", "L13", "Level2"}));
    game.RunSeconds(0.5);
    auto& store = game.store();
    EXPECT_EQ(store.GetInt(save_keys::kLevel, -1), mode);
    EXPECT_EQ(store.GetString(save_keys::kLevelAct, ""), "LEVEL2A-Act1");
    EXPECT_EQ(store.GetString(save_keys::kScene, ""), "Level2");
    EXPECT_EQ(store.GetString(save_keys::kContinueLevel, ""), "Level2")
        << "the next level's card is the restart point";
    EXPECT_EQ(store.GetInt(save_keys::kMiss, -1), 0);
    // Every act holds 40 to 80 coins, and the rhythm takes all of them.
    EXPECT_EQ(store.GetInt(save_keys::kCoin, 0), CoinScript::coin);
    EXPECT_GE(CoinScript::coin, 30 + 3 * 40);
    EXPECT_LE(CoinScript::coin, 30 + 3 * 80);
    EXPECT_EQ(store.GetInt(save_keys::kScore, 0), ScoreScript::score);
    EXPECT_GT(ScoreScript::score, 0);
    if (mode == 0)
      easyScore = ScoreScript::score;
    else
      EXPECT_GT(ScoreScript::score, 2 * easyScore)
          << "HARD scores more for the same run, and meets more walkers";
  }
}

// The feet grip the Meadow's ground: let go after a walk or a dash, and the character stops within a short
// slide instead of skating on (a quarter unit from a walk).
TEST(MeadowRun, TheCharacterStopsWithinAShortSlideOnTheGround) {
  for (const auto& [dash, most] : {std::pair{false, 0.25f}, std::pair{true, 0.7f}}) {
    SCOPED_TRACE(dash);
    TestGame game;
    ASSERT_TRUE(game.LoadScene("L11"));
    std::istringstream text(std::string("0.2 axis Horizontal 1\n") + (dash ? "0.2 press Dash\n" : "") +
                            "1.2 axis Horizontal 0\n");
    mox::DataErrors errors;
    game.engine().System<mox::Input>()->Play(*mox::InputScript::Parse(text, "walk", errors));
    game.RunSeconds(1.2);
    const float let_go = game.Find("Mox").Position().x;
    EXPECT_GT(let_go, 5) << "it walked";
    game.RunSeconds(1);
    EXPECT_LT(game.Find("Mox").Position().x - let_go, most);
  }
}

// The first section's coins buy less than a life, so each miss in the second section, paid and retried
// from the first, leaves fewer coins: 52, 44, 36, then 28 at the fourth miss, which ends the run.
TEST(MeadowRun, LosingEveryLifeInTheSecondSectionEndsOnTheContinueScreen) {
  TestGame game;
  const std::vector<std::string> retry{"L11", "L12", "retry11"};
  auto expected = kToTheTitle;
  for (int i = 0; i < 3; ++i) expected = Then(expected, retry);
  expected = Then(expected, {"L11", "L12", "gameover", "GameoverContinue"});
  EXPECT_EQ(Play(game, "meadow_l12_lives.script", "GameoverContinue"), expected);
  EXPECT_EQ(game.store().GetInt(save_keys::kMiss, -1), 4);
  EXPECT_EQ(game.store().GetInt(save_keys::kCoin, -1), 0);
  EXPECT_EQ(game.store().GetString(save_keys::kContinueLevel, ""), "L11") << "the act's restart point";
}

}  // namespace
