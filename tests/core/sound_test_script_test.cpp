#include "core/sound_test_script.h"

#include <gtest/gtest.h>

#include <sstream>

#include "harness/test_game.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/input/input.h"
#include "platform/input/input_script.h"
#include "platform/ui/ui_text.h"

namespace {

using mox::testing::TestGame;

struct SoundTestScreen : ::testing::Test {
  TestGame game;
  void SetUp() override {
    ASSERT_TRUE(game.LoadScene("SoundTest"));
    game.RunFrames(2);
  }
  void Play(const std::string& text, double seconds) {
    std::istringstream in(text);
    mox::DataErrors errors;
    auto script = mox::InputScript::Parse(in, "test", errors);
    ASSERT_TRUE(script);
    game.engine().System<mox::Input>()->Play(std::move(*script));
    game.RunSeconds(seconds);
  }
  const mox::SoundLibrary& sounds() { return game.engine().System<mox::AudioSystem>()->Sounds(); }
  mox::AudioSource& music() { return *game.Find("Sound Test").Component<mox::AudioSource>(); }
  std::string NowPlaying() { return game.Find("NowPlaying").Component<mox::UiText>()->text; }
};

TEST_F(SoundTestScreen, ListsEveryTrackAndEffectInItsOwnPanel) {
  ASSERT_GT(sounds().Names().size(), 20u);
  for (const auto& name : sounds().Names()) {
    SCOPED_TRACE(name);
    mox::Entity* row = game.engine().Find(name);
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->Parent(), nullptr);
    EXPECT_EQ(row->Parent()->Name(), sounds().IsMusic(name) ? "MusicRows" : "EffectRows");
    EXPECT_EQ(row->Component<mox::UiText>()->text.rfind(name, 0), 0u) << "the row names its sound";
  }
}

TEST_F(SoundTestScreen, ATrackPlaysLoopingAndSaysWhereItIsAnEffectPlaysBesideIt) {
  Play("0 click meadow\n", 2);
  ASSERT_TRUE(music().IsPlaying());
  EXPECT_EQ(music().Clip()->name, "meadow");
  EXPECT_TRUE(music().Loop());
  EXPECT_EQ(NowPlaying(), "Playing meadow  0:01 / 0:40");
  Play("0 click jump\n", 0.1);
  EXPECT_TRUE(music().IsPlaying()) << "an effect does not stop the track";
  EXPECT_EQ(game.engine().System<mox::AudioSystem>()->Mixer().PlayingVoices(), 2);
  Play("0 click Loop\n0.2 click game_over\n", 0.5);
  EXPECT_FALSE(music().Loop()) << "the toggle turns looping off for the next track";
  EXPECT_EQ(music().Clip()->name, "game_over");
  Play("0 click Stop\n", 0.2);
  EXPECT_FALSE(music().IsPlaying());
  EXPECT_EQ(NowPlaying(), "Choose a track or an effect");
}

TEST_F(SoundTestScreen, SettingsLeadHereAndBackLeadsToSettings) {
  Play("0 click Back\n", 0.2);
  EXPECT_EQ(game.engine().ActiveScene(), "Settings");
  Play("0 click Sound\n", 0.2);
  EXPECT_EQ(game.engine().ActiveScene(), "SoundTest");
}

}  // namespace
