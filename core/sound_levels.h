#pragma once
// The player's sound levels (every sound, the music, the effects) as the save store keeps them, put into
// the engine's mixer.
#include "platform/engine/engine.h"

void ApplySoundLevels(mox::Engine& engine);
