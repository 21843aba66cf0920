#include "platform/audio/audio_cycle.h"

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"

namespace mox {

void AudioCycle::Start() {
  StartCoroutine(Cycle());
}

Task AudioCycle::Cycle() {
  for (size_t next = 0; !sources.empty(); next = (next + 1) % sources.size()) {
    Entity* e = sources[next].Get();
    AudioSource* source = e ? e->Component<AudioSource>() : nullptr;
    if (source && source->Clip()) {
      source->Play();
      GetEngine().GetLog().Info("AudioCycle: " + source->Clip()->name);
    }
    co_await WaitSeconds(std::max(interval, 0.05f));
  }
}

void RegisterAudioCycle(BehaviourRegistry& registry) {
  registry.Add<AudioCycle>("AudioCycle")
      .Field("sources", &AudioCycle::sources)
      .Field("interval", &AudioCycle::interval);
}

}  // namespace mox
