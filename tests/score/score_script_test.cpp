#include "score/score_script.h"

#include <gtest/gtest.h>

#include "core/save_keys.h"
#include "harness/test_game.h"
#include "platform/ui/ui_text.h"
#include "score/coin_script.h"
#include "score/hi_score_script.h"
#include "score/timer_script.h"

namespace {

using mox::testing::CopyGameData;
using mox::testing::TempDir;
using mox::testing::TestGame;

const char* kHud = R"({"entities": [
  {"name": "Score", "text": {"text": ""}, "behaviours": [{"type": "ScoreScript"}]},
  {"name": "Coin", "text": {"text": ""}, "audio": {}, "behaviours": [{"type": "CoinScript", "fields": {"getcoin": "coin"}}]},
  {"name": "Timer", "behaviours": [{"type": "TimerScript"}]},
  {"name": "Hi", "behaviours": [{"type": "HiScoreScript"}]}]})";

struct ScoreFixture : ::testing::Test {
  // Declared before game so that it is destroyed after it: the game is built on this folder's
  // path.
  TempDir data;
  std::unique_ptr<TestGame> game;
  void SetUp() override {
    // Only these scenes are copied, so a test that loads another by name must add it here.
    CopyGameData(data, {"L12", "Continue", "Title", "gameover"});
    game = std::make_unique<TestGame>(data.path());
  }
  void Hud(int mode, const std::string& scene = "L12") {
    // The mode is stored before the scene loads, so the behaviours find it when they start in the
    // frame run below.
    game->store().SetInt(save_keys::kLevel, mode);
    ASSERT_TRUE(game->LoadSceneJson(kHud, scene));
    game->RunFrames(1);
  }
  std::string Shown(const std::string& name) { return game->Find(name).Component<mox::UiText>()->text; }
};

// The expected values follow from the multipliers 1, 5, 10 and 15 for modes 0 to 3: 200 points in
// mode 1 store 1000, and 100 points in mode 3 store 1500.
struct GainCase {
  int mode;
  int points;
  int stored;
  int upscore;
};

class ScoreGains : public ScoreFixture, public ::testing::WithParamInterface<GainCase> {};

TEST_P(ScoreGains, ScoreUpMultipliesByTheModeAndRecordsTheGain) {
  const GainCase c = GetParam();
  Hud(c.mode);
  game->Find("Score").SendMessage("ScoreUp", c.points);
  // The fallback of -1 tells a key that was never written from a stored 0.
  EXPECT_EQ(game->store().GetInt(save_keys::kScore, -1), c.stored);
  EXPECT_EQ(ScoreScript::score, c.stored);
  EXPECT_EQ(ScoreScript::upscore, c.upscore);
  game->Find("Score").SendMessage("ScoreUpNotUI", c.points);
  EXPECT_EQ(ScoreScript::upscore, c.upscore) << "a pick-up's points show no gain";
  EXPECT_EQ(game->store().GetInt(save_keys::kScore, -1), 2 * c.stored);
}

INSTANTIATE_TEST_SUITE_P(Modes, ScoreGains,
                         ::testing::Values(GainCase{0, 200, 200, 200}, GainCase{1, 200, 1000, 1000},
                                           GainCase{2, 100, 1000, 1000}, GainCase{3, 100, 1500, 1500}));

TEST_F(ScoreFixture, DisplayClimbsThreeStepsAFrameAndStopsAtTheScore) {
  Hud(2);
  game->Find("Score").SendMessage("ScoreUp", 100);  // HARD: +1000 in steps of 20
  auto* s = game->Find("Score").Get<ScoreScript>();
  // Three steps of 20 make 60 before any further frame has run.
  EXPECT_EQ(s->oldscore, 60) << "three copies step once each in the frame of the message";
  game->RunFrames(1);
  // Each copy shows the value, then steps again and waits: the text trails the count by one step.
  EXPECT_EQ(Shown("Score"), "100");
  // In this frame the three copies show 60, 80 and 100, each stepping after it writes, so the
  // count ends at 120 while the text stays at 100.
  EXPECT_EQ(s->oldscore, 120);
  ASSERT_TRUE(game->RunUntil([&] { return s->oldscore >= 1000; }, 5));
  // The count reaches 1000 before the text does, so the display gets two more frames to catch up.
  game->RunFrames(2);
  EXPECT_EQ(Shown("Score"), "1000");
}

TEST_F(ScoreFixture, EasyDisplayOvershootsAGapThatIsNotAMultipleOfTheStep) {
  game->store().SetInt(save_keys::kScore, 100);
  Hud(0);
  game->Find("Score").SendMessage("ScoreUp", 5);
  game->RunFrames(5);
  // A step of 10 carries the display from 100 past the true 105, and nothing brings it back. The
  // stored score stays exact.
  EXPECT_EQ(Shown("Score"), "110");
  EXPECT_EQ(game->store().GetInt(save_keys::kScore, -1), 105);
}

TEST_F(ScoreFixture, GameoverClearsTheScoreAndRemovesTheDisplay) {
  game->store().SetInt(save_keys::kScore, 4000);
  Hud(1, "gameover");
  game->RunFrames(1);
  EXPECT_EQ(game->store().GetInt(save_keys::kScore, -1), 0);
  EXPECT_EQ(game->engine().Find("Score"), nullptr);
}

TEST_F(ScoreFixture, CoinUpAddsSpendsStoresAndShows) {
  game->store().SetInt(save_keys::kCoin, 10);
  Hud(0);
  EXPECT_EQ(Shown("Coin"), "10");
  // A negative amount spends: 10 - 3 = 7. No frame runs before the checks, so the message itself
  // must update the field, the text and the store.
  game->Find("Coin").SendMessage("CoinUp", -3);
  EXPECT_EQ(CoinScript::coin, 7);
  EXPECT_EQ(Shown("Coin"), "7");
  EXPECT_EQ(game->store().GetInt(save_keys::kCoin, -1), 7);
}

TEST_F(ScoreFixture, ClockCarriesIntoTheNextMinuteAndPublishesInThatFrame) {
  Hud(0);
  auto* t = game->Find("Timer").Get<TimerScript>();
  // 59.95 + 0.1 = 60.05, so the minute goes from 2 to 3 and the 0.05 left over is kept, not
  // dropped to zero.
  t->second = 59.95f;
  TimerScript::minute = 2;
  game->RunFrames(1, 0.1f);
  EXPECT_EQ(TimerScript::minute, 3);
  EXPECT_NEAR(t->second, 0.05f, 1e-4);
  EXPECT_EQ(game->store().GetInt(save_keys::kMinutes, -1), 3);
  EXPECT_NEAR(game->store().GetFloat(save_keys::kSeconds, -1), 0.05f, 1e-4);
  EXPECT_EQ(TimerScript::outputsecond, 0);
}

TEST_F(ScoreFixture, ClockStandsStillInMenusAndWhilePausedAndResumesOnContinue) {
  Hud(0, "Title");
  game->RunSeconds(2);
  EXPECT_FLOAT_EQ(game->Find("Timer").Get<TimerScript>()->second, 0);
  // Saved while the title's clock stands at zero, so the values seen in Continue must have come
  // from the store.
  game->store().SetInt(save_keys::kMinutes, 4);
  game->store().SetFloat(save_keys::kSeconds, 12.5f);
  game->engine().LoadScene("Continue");
  game->RunFrames(2);
  EXPECT_EQ(TimerScript::minute, 4);
  EXPECT_FLOAT_EQ(game->Find("Timer").Get<TimerScript>()->second, 12.5f);
  game->engine().LoadScene("L12");
  game->RunFrames(1);
  game->engine().GetTime().timeScale = 0;
  game->RunSeconds(1);
  // The tolerance covers the one frame that ran in L12 before the pause.
  EXPECT_NEAR(game->Find("Timer").Get<TimerScript>()->second, 12.5f, 0.02f);
}

TEST_F(ScoreFixture, BestScoreFollowsTheRunUpwardIncludingTies) {
  Hud(1);
  // Changed after the HUD has started: the gain is added to the stored score, 249000 + 200 * 5 =
  // 250000.
  game->store().SetInt(save_keys::kScore, 249000);
  game->Find("Score").SendMessage("ScoreUp", 200);  // NORMAL: +1000, exactly the starting best
  game->RunFrames(1);
  EXPECT_EQ(HiScoreScript::normalhigh, 250000);
  EXPECT_EQ(game->store().GetInt(save_keys::kNormalHigh, -1), 250000) << "a tie is stored as a record";
  game->Find("Score").SendMessage("ScoreUp", 10);
  game->RunFrames(1);
  // Ten more points at five times their value add 50.
  EXPECT_EQ(game->store().GetInt(save_keys::kNormalHigh, -1), 250050);
  EXPECT_EQ(game->store().GetInt(save_keys::kEasyHigh, -1), -1) << "other modes are untouched";
}

TEST_F(ScoreFixture, HiLabelWithSeveralFlagsShowsTheLastFlaggedMode) {
  game->store().SetInt(save_keys::kHardHigh, 777777);
  ASSERT_TRUE(game->LoadSceneJson(R"({"entities": [{"name": "Hi", "text": {"text": ""},
    "behaviours": [{"type": "HiscoreWrite", "fields": {"easy": true, "hard": true}}]},
    {"name": "Default", "text": {"text": ""}, "behaviours": [{"type": "HiscoreWrite"}]}]})",
                                  "Title"));
  game->RunFrames(1);
  EXPECT_EQ(Shown("Hi"), "Hi:777777");
  EXPECT_EQ(Shown("Default"), "Hi:50000") << "the EASY flag alone, from its starting value";
}

}  // namespace
