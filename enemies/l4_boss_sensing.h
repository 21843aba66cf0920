#pragma once
// What the runner boss's sensor zones share.
#include "platform/engine/contact.h"

namespace l4_boss_sensing {

// How long a sensor's flag stays up after an overlap begins.
inline constexpr float kHold = 0.05f;

// The character, also while it blinks invincibly.
inline bool IsCharacter(const mox::Contact& c) {
  return c.CompareTag("Player") || c.CompareTag("PlayerDamage");
}

}  // namespace l4_boss_sensing
