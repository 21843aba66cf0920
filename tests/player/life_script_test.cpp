#include "player/life_script.h"

#include <gtest/gtest.h>

#include "core/call_stage1_script.h"
#include "core/os.h"
#include "core/save_keys.h"
#include "harness/test_game.h"
#include "platform/audio/audio_system.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"
#include "player/lives_display.h"
#include "player/player.h"
#include "score/coin_script.h"

namespace {

using mox::testing::TestGame;

// A floor, the camera, the character and the heads-up parts the life keeper works with: the gauge (500 wide),
// the coin counter and the lives display (with a one-up sound). PLAYER_FIELDS go on the character.
std::string World(const std::string& playerFields = "", const std::string& extra = "") {
  const std::string floor(60, '#');
  return R"({"entities": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [10, 6], "camera": {"orthographicSize": 7.9}},
    {"name": "Ground", "layer": "Ground", "position": [-20, 0], "tiles": {"rows": [")" +
         floor + R"("], "cells": {"#": {}}}},
    {"name": "Mox", "tag": "Player", "layer": "Player", "position": [5, 0.5], "audio": {},
     "sprite": {"sprite": "Mox:idle"}, "body": {"gravityScale": 2.5, "fixedRotation": true},
     "colliders": [{"shape": "capsule", "offset": [0, 0.7], "size": [0.8, 1.4], "friction": 0},
                   {"shape": "box", "offset": [0, 0.15], "size": [0.6, 0.3]}],
     "behaviours": [{"type": "Player", "fields": {"mainCamera": "Main Camera", "lifeScript": "Life",
                     "復活足場": "RevivalPlatform", "Explosion": "Burst")" +
         (playerFields.empty() ? "" : ", " + playerFields) + R"(}}]},
    {"name": "Life", "rect": {"size": [500, 89]},
     "behaviours": [{"type": "LifeScript", "fields": {"Player": "Mox", "Coin": "Coin", "retry": 1000,
                                                      "Explosion": "Burst"}}]},
    {"name": "Coin", "rect": {"size": [100, 40]}, "text": {"text": ""}, "behaviours": [{"type": "CoinScript"}]},
    {"name": "Lives", "rect": {"size": [100, 40]}, "text": {"text": ""}, "audio": {},
     "behaviours": [{"type": "Player残り人数", "fields": {"oneUP": "one_up"}}]})" +
         extra + "]}";
}

struct LifeFixture : ::testing::Test {
  TestGame game;
  mox::Engine& engine() { return game.engine(); }
  void Load(const std::string& json, const std::string& scene = "Test") {
    game.log().StartCapture();
    ASSERT_TRUE(game.LoadSceneJson(json, scene)) << ::testing::PrintToString(game.log().Captured());
    game.RunFrames(1);
  }
  LifeScript& life() { return *engine().Find("Life")->Get<LifeScript>(); }
  mox::Vec2 Gauge() { return engine().Find("Life")->Component<mox::UiRect>()->Size(); }
  Player& player() { return *engine().Find("Mox")->Get<Player>(); }
  mox::Entity& mox() { return *engine().Find("Mox"); }
  float Alpha() { return mox().Component<mox::SpriteRenderer>()->colour.a; }
  std::string LivesShown() { return engine().Find("Lives")->Component<mox::UiText>()->text; }
  int Voices() { return engine().System<mox::AudioSystem>()->Mixer().PlayingVoices(); }
};

TEST_F(LifeFixture, DamageScalesWithModeAndAFallEmptiesTheGaugeOnEveryMode) {
  struct Case {
    int mode;
    int power;
    float width;
  };
  for (const Case c : {Case{0, 1, 500}, Case{0, 15, 493}, Case{1, 15, 485}, Case{2, 15, 470},
                       Case{3, 15, 410}, Case{4, 15, 500}}) {
    SCOPED_TRACE(::testing::Message() << "mode " << c.mode << ", power " << c.power);
    CallStage1Script::level = c.mode;
    LifeScript::savelife = 0;
    Load(World());
    life().LifeDown(c.power);
    EXPECT_EQ(Gauge().x, c.width);
    EXPECT_EQ(LifeScript::savelife, int(500 - c.width));
  }
  for (int mode = 0; mode <= 3; ++mode) {
    SCOPED_TRACE(::testing::Message() << "fall on mode " << mode);
    CallStage1Script::level = mode;
    LifeScript::savelife = 0;
    Load(World());
    life().LifeDown(1000);
    EXPECT_LE(Gauge().x, 0);
  }
}

TEST_F(LifeFixture, DebugBuildTakesNoDamage) {
  OS::deb = true;
  Load(World());
  life().LifeDown(1000);
  EXPECT_EQ(Gauge().x, 500);
  game.RunSeconds(0.1);
  EXPECT_FALSE(LifeScript::miss);
}

TEST_F(LifeFixture, ThirtyCoinsRetryTheActAndFewerEndTheRun) {
  struct Case {
    int coins;
    const char* next;
    float after;  // seconds from the miss to the load
    bool gameOver;
  };
  for (const Case c : {Case{30, "retry1000", 1, false}, Case{29, "gameover", 3, true}}) {
    SCOPED_TRACE(c.coins);
    game.store().SetInt(save_keys::kCoin, c.coins);
    game.store().SetInt(save_keys::kMiss, 4);
    Load(World());
    mox::EntityRef character = mox().Ref();
    life().LifeDown(1000);
    game.RunFrames(2);
    EXPECT_TRUE(LifeScript::miss);
    EXPECT_EQ(LifeScript::gameOver, c.gameOver);
    EXPECT_FALSE(character) << "the character is gone";
    EXPECT_EQ(CoinScript::coin, 0);
    EXPECT_EQ(game.store().GetInt(save_keys::kMiss, 0), 5);
    LifeScript::savelife = 123;
    game.RunSeconds(c.after - 0.1);
    EXPECT_EQ(engine().ActiveScene(), "Test");
    game.RunSeconds(0.2);
    EXPECT_EQ(engine().ActiveScene(), c.next);
    EXPECT_EQ(LifeScript::savelife, 0) << "the next act starts with a full gauge";
  }
}

TEST_F(LifeFixture, SecondEmptyFrameInOneSceneDoesNothingMore) {
  game.store().SetInt(save_keys::kCoin, 90);
  Load(World());
  life().LifeDown(1000);
  game.RunFrames(2);
  life().LifeDown(1000);
  game.RunFrames(2);
  EXPECT_EQ(CoinScript::coin, 60) << "one life paid";
  EXPECT_EQ(game.store().GetInt(save_keys::kMiss, 0), 1);
}

TEST_F(LifeFixture, HealingPastFullCapsAt500By87AndARestoredGaugeIs89High) {
  CallStage1Script::level = 1;
  Load(World());
  EXPECT_EQ(Gauge(), (mox::Vec2{500, 89}));
  life().LifeDown(100);
  life().LifeUp(40);
  EXPECT_EQ(Gauge(), (mox::Vec2{440, 89}));
  EXPECT_EQ(LifeScript::savelife, 60);
  life().LifeUp(100);
  EXPECT_EQ(Gauge(), (mox::Vec2{500, 87}));
  EXPECT_EQ(LifeScript::savelife, 0);
}

TEST_F(LifeFixture, DamageCarriesIntoTheNextActExceptOnEasyAndClearsAtTheFirstSection) {
  struct Case {
    int mode;
    const char* nextScene;
    float width;
    int carried;
  };
  for (const Case c : {Case{1, "L12", 400, 100}, Case{0, "L12", 500, 50}, Case{1, "L11", 500, 0}}) {
    SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " into " << c.nextScene);
    CallStage1Script::level = c.mode;
    LifeScript::savelife = 0;
    Load(World());
    life().LifeDown(100);
    Load(World(), c.nextScene);
    EXPECT_EQ(Gauge().x, c.width);
    EXPECT_EQ(LifeScript::savelife, c.carried);
  }
}

TEST_F(LifeFixture, LivesFollowTheCoinsOneStepLateWithTheOneUpSoundOnlyWhenTheyRiseByOne) {
  game.store().SetInt(save_keys::kCoin, 59);
  Load(World());
  game.RunFrames(2, 0.02f);
  EXPECT_EQ(LivesShown(), "1");
  engine().Find("Coin")->SendMessage("CoinUp", 1);
  game.RunFrames(1, 0.02f);
  EXPECT_EQ(LivesShown(), "1") << "one physics step late";
  EXPECT_EQ(Voices(), 0) << "no sound in the first 30 steps";

  Load(World());
  game.RunFrames(40, 0.02f);
  EXPECT_EQ(LivesShown(), "2");
  engine().Find("Coin")->SendMessage("CoinUp", -1);
  game.RunFrames(3, 0.02f);
  EXPECT_EQ(LivesShown(), "1");
  EXPECT_EQ(Voices(), 0) << "a drop is silent";
  engine().Find("Coin")->SendMessage("CoinUp", 1);
  game.RunFrames(1, 0.02f);
  EXPECT_EQ(LivesShown(), "1");
  game.RunFrames(1, 0.02f);
  EXPECT_EQ(LivesShown(), "2");
  EXPECT_EQ(Voices(), 1) << "the one-up sound";
  engine().Find("Coin")->SendMessage("CoinUp", 60);
  game.RunFrames(3, 0.02f);
  EXPECT_EQ(LivesShown(), "4");
}

// Counts the blinks of a hit: each one hides the character and shows it again.
int Blinks(LifeFixture& f) {
  int blinks = 0;
  bool hidden = false;
  f.game.RunUntil(
      [&] {
        const bool now = f.Alpha() == 0;
        if (now && !hidden) ++blinks;
        hidden = now;
        return f.mox().LayerName() == "Player";
      },
      5);
  return blinks;
}

TEST_F(LifeFixture, HitBlinkCountsByModeThenTheCharacterCanBeHitAgain) {
  struct Case {
    int mode;
    bool endless;
    int blinks;
  };
  for (const Case c :
       {Case{0, false, 35}, Case{1, false, 25}, Case{2, false, 15}, Case{3, false, 5}, Case{3, true, 35}}) {
    SCOPED_TRACE(::testing::Message() << "mode " << c.mode << (c.endless ? ", endless" : ""));
    CallStage1Script::level = c.mode;
    Load(World(c.endless ? "\"Endless\": true" : ""));
    player().StartCoroutine(player().Damage());
    EXPECT_EQ(mox().LayerName(), "PlayerDamage");
    EXPECT_EQ(mox().Component<mox::SpriteRenderer>()->colour, (mox::Colour{1, 0, 0, 1})) << "a red flash";
    EXPECT_EQ(Blinks(*this), c.blinks);
    EXPECT_EQ(mox().LayerName(), "Player");
    EXPECT_EQ(Alpha(), 1);
  }
}

// An enemy block dropped onto the character.
const char* kFallingEnemy = R"(, {"name": "Foe", "tag": "Enemy", "layer": "Enemy", "position": [5, 4],
    "body": {"fixedRotation": true}, "colliders": [{"shape": "box", "size": [0.8, 0.8]}]})";

TEST_F(LifeFixture, EnemyContactBlinksInStoryModeAndLosesTheCharacterInEndlessMode) {
  Load(World("", kFallingEnemy));
  game.RunUntil([&] { return mox().LayerName() != "Player"; }, 2);
  EXPECT_EQ(mox().LayerName(), "PlayerDamage");
  EXPECT_FALSE(player().stop);

  Load(World("\"Endless\": true", kFallingEnemy));
  game.RunUntil([&] { return player().stop; }, 2);
  EXPECT_TRUE(player().stop);
  EXPECT_EQ(mox().LayerName(), "Default");
  EXPECT_EQ(Alpha(), 0);
  EXPECT_FALSE(player().落下);
}

TEST_F(LifeFixture, RevivalAfterAFallRisesFiveAboveTheLastJumpOntoAPlatformAndAfterAContactInPlace) {
  Load(World("\"Endless\": true"));
  game.RunSeconds(0.3);
  player().isGrounded = true;
  player().Jump();
  const float jumpedAt = player().復活y;
  engine().Find("Main Camera")->SetPosition({10, 30});
  game.RunUntil([&] { return player().stop; }, 2);
  ASSERT_TRUE(player().落下);
  game.RunSeconds(1);
  const float x = mox().Position().x;
  player().Resurrection();
  EXPECT_NEAR(mox().Position().y, jumpedAt + 5, 1e-4f);
  EXPECT_EQ(mox().Position().x, x);
  EXPECT_FALSE(player().落下);
  EXPECT_FALSE(player().stop);
  EXPECT_EQ(Blinks(*this), 35);
  mox::Entity* platform = engine().Find("RevivalPlatform");
  ASSERT_NE(platform, nullptr);
  EXPECT_EQ(platform->Position(), (mox::Vec2{x, jumpedAt + 5}));
  EXPECT_NEAR(mox().Position().y, jumpedAt + 5, 0.05f) << "it stands on the platform";

  Load(World("\"Endless\": true", kFallingEnemy));
  game.RunUntil([&] { return player().stop; }, 2);
  engine().Destroy(*engine().Find("Foe"));
  game.RunSeconds(0.3);
  const mox::Vec2 at = mox().Position();
  player().Resurrection();
  game.RunFrames(1);
  EXPECT_EQ(engine().Find("RevivalPlatform"), nullptr);
  EXPECT_NEAR(mox().Position().y, at.y, 0.01f);
  EXPECT_EQ(mox().LayerName(), "PlayerDamage") << "revived blinking";
}

}  // namespace
