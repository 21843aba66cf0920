#pragma once
// Plays the clips of a list of audio sources one after another, for ever: the first at its first frame, then
// one every `interval` seconds, each on its own source. Used by sound-test screens to let a person listen to
// the game's sounds; logs "AudioCycle: NAME" as each one starts.
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/behaviour_registry.h"
#include "platform/engine/entity_ref.h"

namespace mox {

class AudioCycle : public Behaviour {
 public:
  std::vector<EntityRef> sources;  // entities with an "audio" source; others are skipped
  float interval = 1;              // seconds between two starts

  void Start() override;

 private:
  Task Cycle();
};

void RegisterAudioCycle(BehaviourRegistry& registry);

}  // namespace mox
