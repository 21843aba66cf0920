#include "core/volume_slider.h"

#include <gtest/gtest.h>

#include "core/save_keys.h"
#include "harness/test_game.h"
#include "platform/audio/audio_system.h"
#include "platform/ui/ui_slider.h"

namespace {

using mox::testing::TestGame;

mox::AudioMixer& Mixer(TestGame& game) {
  return game.engine().System<mox::AudioSystem>()->Mixer();
}

TEST(SoundLevels, TheSlidersShowStoreAndApplyEachLevel) {
  TestGame game;
  game.store().SetFloat(save_keys::kVolumeMusic, 0.3f);
  ASSERT_TRUE(game.LoadScene("SoundTest"));
  game.RunFrames(2);
  EXPECT_FLOAT_EQ(game.Find("Master Volume").Component<mox::UiSlider>()->Value(), 0.8f) << "the default";
  EXPECT_FLOAT_EQ(game.Find("Music Volume").Component<mox::UiSlider>()->Value(), 0.3f);
  EXPECT_FLOAT_EQ(game.Find("Effects Volume").Component<mox::UiSlider>()->Value(), 1);

  struct Case {
    const char* slider;
    const char* key;
    float value;
    float (mox::AudioMixer::*level)() const;
  };
  for (const Case c :
       {Case{"Master Volume", save_keys::kVolumeMaster, 0.25f, &mox::AudioMixer::MasterLevel},
        Case{"Music Volume", save_keys::kVolumeMusic, 0, &mox::AudioMixer::MusicLevel},
        Case{"Effects Volume", save_keys::kVolumeEffects, 0.6f, &mox::AudioMixer::EffectsLevel}}) {
    SCOPED_TRACE(c.slider);
    game.Find(c.slider).Component<mox::UiSlider>()->SetValue(c.value);
    EXPECT_FLOAT_EQ(game.store().GetFloat(c.key, -1), c.value);
    EXPECT_FLOAT_EQ((Mixer(game).*c.level)(), c.value) << "heard at once";
  }
}

TEST(SoundLevels, StoredLevelsHoldFromTheFirstSceneOfTheNextRun) {
  TestGame game;
  game.store().SetFloat(save_keys::kVolumeMaster, 0.5f);
  game.store().SetFloat(save_keys::kVolumeEffects, 0.2f);
  ASSERT_TRUE(game.LoadScene("LOADING"));
  EXPECT_FLOAT_EQ(Mixer(game).MasterLevel(), 0.5f);
  EXPECT_FLOAT_EQ(Mixer(game).MusicLevel(), 1);
  EXPECT_FLOAT_EQ(Mixer(game).EffectsLevel(), 0.2f);
}

TEST(SoundLevels, ASliderForAKeyThatHoldsNoLevelWritesNothing) {
  TestGame game;
  ASSERT_TRUE(game.LoadSceneJson(R"({"entities": [{"name": "S", "rect": {"size": [100, 20]},
    "slider": {"min": 0, "max": 1, "onChange": {"behaviour": "VolumeSlider", "method": "SetLevel"}},
    "behaviours": [{"type": "VolumeSlider", "fields": {"key": "Score"}}]}]})"));
  game.Find("S").Component<mox::UiSlider>()->SetValue(0.5f);
  EXPECT_EQ(game.store().GetInt(save_keys::kScore, -1), -1);
  EXPECT_TRUE(game.log().Contains("\"Score\" is no sound level"));
}

}  // namespace
