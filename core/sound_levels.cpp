#include "core/sound_levels.h"

#include "core/save_keys.h"
#include "platform/audio/audio_system.h"

void ApplySoundLevels(mox::Engine& engine) {
  auto* audio = engine.System<mox::AudioSystem>();
  if (!audio) return;
  auto& store = engine.Store();
  auto& mixer = audio->Mixer();
  mixer.SetMasterLevel(store.GetFloat(save_keys::kVolumeMaster, save_keys::kVolumeMasterDefault));
  mixer.SetMusicLevel(store.GetFloat(save_keys::kVolumeMusic, save_keys::kVolumeMusicDefault));
  mixer.SetEffectsLevel(store.GetFloat(save_keys::kVolumeEffects, save_keys::kVolumeEffectsDefault));
}
