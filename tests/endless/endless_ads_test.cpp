#include "endless/endless_ads.h"

#include <gtest/gtest.h>

#include <sstream>

#include "harness/test_game.h"
#include "platform/input/input.h"
#include "platform/input/input_script.h"
#include "player/player.h"

namespace {

using mox::testing::CopyGameData;
using mox::testing::TempDir;
using mox::testing::TestGame;

// The meadow stage with a one-second video; Mox is dropped out of the view to end the run.
struct RevivalFixture : ::testing::Test {
  TempDir data;
  std::unique_ptr<TestGame> game;

  void SetUp() override {
    CopyGameData(data);
    data.Write("build_settings.json",
               R"({"storePageLink": "https://moxquest.example/store", "adsGameId": "g1",
      "rewardedVideoSeconds": 1, "adsNeverReady": false})");
    game = std::make_unique<TestGame>(data.path());
    ASSERT_TRUE(game->LoadScene("EndlessA"));
    game->RunFrames(5);
  }
  void Lose() {
    game->Find("Mox").SetPosition({20, -20});
    ASSERT_TRUE(game->RunUntil([&] { return Panel().ActiveInHierarchy(); }, 2));
  }
  void Play(const std::string& text) {
    std::istringstream in(text);
    mox::DataErrors errors;
    auto script = mox::InputScript::Parse(in, "revival", errors);
    ASSERT_TRUE(script);
    game->engine().System<mox::Input>()->Play(*script);
  }
  Player& Mox() { return *game->Find("Mox").Get<Player>(); }
  mox::Entity& Panel() { return *Mox().EndlessResult.Get(); }
  // Shown or hidden with the panel, as long as it lives.
  mox::Entity* Control() {
    for (mox::Entity* e : game->engine().AllEntities())
      if (e->Name() == "ReviveButton") return e;
    return nullptr;
  }
  bool ControlThere() { return Control() != nullptr; }
};

TEST_F(RevivalFixture, ASkippedVideoKeepsTheControlAndAFinishedOneRevivesOnceAndRemovesIt) {
  Lose();
  Play("0 click ReviveButton\n+0.3 click Ads Skip\n");
  game->RunSeconds(2);
  EXPECT_TRUE(Mox().stop) << "a skipped video revives nobody";
  EXPECT_TRUE(ControlThere());
  EXPECT_TRUE(Panel().ActiveInHierarchy());

  Play("0 click ReviveButton\n");
  ASSERT_TRUE(game->RunUntil([&] { return !Mox().stop; }, 3));
  game->RunFrames(2);
  EXPECT_FALSE(Panel().ActiveInHierarchy());
  EXPECT_FALSE(ControlThere()) << "the continue is used once a run";

  Lose();
  EXPECT_FALSE(ControlThere());
  EXPECT_TRUE(Mox().stop);
}

TEST_F(RevivalFixture, WithoutVideosTheControlRevivesAtOnce) {
  Lose();
  Control()->Get<EndlessAds>()->ads = false;
  Play("0 click ReviveButton\n");
  game->RunFrames(5);
  EXPECT_FALSE(Mox().stop);
  EXPECT_FALSE(Panel().ActiveInHierarchy());
}

}  // namespace
