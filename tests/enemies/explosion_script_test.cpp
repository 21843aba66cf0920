#include "enemies/explosion_script.h"

#include <gtest/gtest.h>

#include "core/os.h"
#include "core/save_keys.h"
#include "harness/test_game.h"
#include "platform/audio/audio_source.h"

namespace {

using mox::testing::TestGame;

// Each effect stays while its picture plays, outlasts its sound, and is gone once played.
TEST(ExplosionScript, EffectTemplatesRemoveThemselvesOnceTheyHavePlayed) {
  struct Case {
    const char* name;
    double soundSeconds;
  };
  for (const Case c : {Case{"Explosion", 0.701}, Case{"BossExplosion", 0.701}, Case{"HitSpark", 0.091},
                       Case{"BlockBurst", 0.331}, Case{"BlockBurstQuiet", 0}}) {
    SCOPED_TRACE(c.name);
    TestGame game;
    ASSERT_TRUE(game.LoadSceneJson(R"({"entities": []})"));
    mox::Entity* e = game.engine().Spawn(c.name, {0, 0});
    ASSERT_NE(e, nullptr);
    const mox::EntityRef ref = e->Ref();
    game.RunSeconds(0.05);
    ASSERT_TRUE(ref);
    EXPECT_EQ(ref->Component<mox::AudioSource>() != nullptr, c.soundSeconds > 0);
    if (c.soundSeconds > 0) game.RunSeconds(c.soundSeconds);
    EXPECT_TRUE(ref) << "still there when its sound ends";
    EXPECT_TRUE(game.RunUntil([&] { return !ref; }, 1.5));
  }
}

TEST(ExplosionScript, ShakesThePhoneOnlyForTheFixedNameOnAndroid) {
  struct Case {
    bool android;
    const char* name;
    bool shakes;
  };
  TestGame game;
  for (const Case c : {Case{true, save_keys::kExplosionVibrationName, true}, Case{true, "Mox", false},
                       Case{false, save_keys::kExplosionVibrationName, false}}) {
    SCOPED_TRACE(::testing::Message() << c.android << " " << c.name);
    OS::And = c.android;
    game.store().SetString(save_keys::kName, c.name);
    game.log().StartCapture();
    ASSERT_TRUE(game.LoadSceneJson(
        R"({"entities": [{"name": "Boom", "behaviours": [{"type": "ExplosionScript"}]}]})"));
    game.RunFrames(1);
    EXPECT_EQ(game.log().Contains("vibrator: vibrate 400 ms"), c.shakes);
  }
  OS::And = false;
}

}  // namespace
