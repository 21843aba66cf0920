#include "core/sound_levels_script.h"

#include "core/sound_levels.h"

void SoundLevelsScript::Awake() {
  ApplySoundLevels(GetEngine());
}
