#include <gtest/gtest.h>

#include "harness/test_game.h"
#include "platform/audio/audio_system.h"
#include "stage/call11_script.h"

namespace {

using mox::testing::CopyGameData;
using mox::testing::TempDir;
using mox::testing::TestGame;

struct CardFixture : ::testing::Test {
  TempDir data;
  std::unique_ptr<TestGame> game;
  void SetUp() override {
    CopyGameData(data, {"L11", "L12", "L18"});
    game = std::make_unique<TestGame>(data.path());
  }
  mox::Engine& engine() { return game->engine(); }
  void LoadCard(const std::string& card) {
    ASSERT_TRUE(game->LoadSceneJson(R"({"entities": [)" + card + "]}", "Level1"))
        << ::testing::PrintToString(game->log().Captured());
  }
  double SecondsUntilLeaving() {
    const double t0 = engine().GetTime().time;
    EXPECT_TRUE(game->RunUntil([&] { return engine().ActiveScene() != "Level1"; }, 5));
    return engine().GetTime().time - t0;
  }
  int Voices() { return engine().System<mox::AudioSystem>()->Mixer().PlayingVoices(); }
};

TEST_F(CardFixture, CardsMoveOnAfterTwoSeconds) {
  struct Case {
    const char* card;
    const char* next;
  };
  for (const Case c :
       {Case{R"({"name": "Card", "behaviours": [{"type": "Call11Script"}]})", "L11"},
        Case{R"({"name": "Card", "behaviours": [{"type": "Call11Script", "fields": {"Next": 18}}]})", "L18"},
        Case{R"({"name": "Card", "behaviours": [{"type": "Call12Script"}]})", "L12"}}) {
    SCOPED_TRACE(c.card);
    LoadCard(c.card);
    EXPECT_NEAR(SecondsUntilLeaving(), 2.0, 1.5 / 60);
    EXPECT_EQ(engine().ActiveScene(), c.next);
    EXPECT_EQ(engine().Find("Card"), nullptr) << "a plain card goes with its scene";
    EXPECT_EQ(Voices(), 0);
  }
}

TEST_F(CardFixture, KeptCardPlaysItsSoundOnceIntoTheNextSectionAndThenGoes) {
  LoadCard(
      R"({"template": "StartCard", "name": "Card", "fields": {"Call11Script": {"Next": 18, "BGM": "clear"}}})");
  game->RunSeconds(1.9);
  EXPECT_EQ(Voices(), 0) << "silent while the card shows";
  SecondsUntilLeaving();
  ASSERT_EQ(engine().ActiveScene(), "L18");
  ASSERT_NE(engine().Find("Card"), nullptr);
  EXPECT_EQ(Voices(), 1);
  const double length = engine().System<mox::AudioSystem>()->Clip("clear")->Length();
  game->RunSeconds(length - 0.1);
  EXPECT_EQ(Voices(), 1) << "the sound plays to its end in the new section";
  game->RunSeconds(0.2);
  EXPECT_EQ(Voices(), 0);
  EXPECT_EQ(engine().Find("Card"), nullptr) << "its sound over, the card does not linger";
}

}  // namespace
