#include "core/level_clear_sound_script.h"

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "player/level_end_flags.h"

void LevelClearSoundScript::Update() {
  if (sound || !LevelEndFlags::AnyBossBreak()) return;
  auto* source = GetEntity().Component<mox::AudioSource>();
  auto* audio = GetEngine().System<mox::AudioSystem>();
  if (source && audio && !Clear.Empty()) source->PlayOneShot(audio->Clip(Clear.name));
  sound = true;
}
