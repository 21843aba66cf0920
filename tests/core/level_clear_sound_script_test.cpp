#include "core/level_clear_sound_script.h"

#include <gtest/gtest.h>

#include "harness/test_game.h"
#include "platform/audio/audio_system.h"
#include "player/level_end_flags.h"

namespace {

using mox::testing::TestGame;

TEST(BossClearJingle, PlaysOnceWhenABossFallsAndNotAgain) {
  for (bool* flag :
       {&LevelEndFlags::enemy1BossBreak, &LevelEndFlags::boss3BossBreak, &LevelEndFlags::arraiBossBreak}) {
    TestGame game;
    ASSERT_TRUE(
        game.LoadSceneJson(R"({"entities": [{"template": "BossClearJingle", "name": "Jingle"}]})", "L27"));
    auto& mixer = game.engine().System<mox::AudioSystem>()->Mixer();
    game.RunSeconds(1);
    EXPECT_EQ(mixer.PlayingVoices(), 0) << "silent while the boss stands";
    *flag = true;
    game.RunFrames(2);
    EXPECT_EQ(mixer.PlayingVoices(), 1);
    EXPECT_TRUE(game.Find("Jingle").Get<LevelClearSoundScript>()->sound);
    // The flag drops a moment later and rises again (another boss kind, a second break): no second play.
    *flag = false;
    game.RunFrames(5);
    LevelEndFlags::boss3BossBreak = LevelEndFlags::arraiBossBreak = LevelEndFlags::enemy1BossBreak = true;
    game.RunSeconds(game.engine().System<mox::AudioSystem>()->Clip("clear")->Length());
    EXPECT_EQ(mixer.PlayingVoices(), 0) << "played once, to its end";
  }
}

}  // namespace
