#pragma once
// A slider (0..1) for one of the player's sound levels, named by its save key ("VolumeMaster",
// "VolumeMusic", "VolumeEffects"): it shows the stored level when it wakes, and `SetLevel` (its onChange)
// stores a new one and applies it at once.
#include <string>

#include "platform/engine/behaviour.h"

class VolumeSlider : public mox::Behaviour {
 public:
  std::string key;

  void Awake() override;
  void SetLevel(float level);
};
