#pragma once
// The scene music, one player for the whole run (created once, in "LOADING", and kept across loads).
// After every scene load it fades the music out in steps of 0.02 every 0.1 s, waits a second, starts the
// clip that `BGMList` gives the new scene (none: silence) from its beginning, and fades it in towards
// `MasterVolume`. A load during a fade takes the fade over from the volume it reached, so that loads in
// quick succession (a start card, a door) still end on the last scene's music.
#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/entity_ref.h"

namespace mox {
class AudioSource;
}

using BGMSelectItem = mox::KeyedSound;  // `key`: a scene name; `clip`: its music

class SoundController : public mox::Behaviour {
 public:
  std::vector<BGMSelectItem> BGMList;
  mox::EntityRef source;      // the entity whose audio source plays the music; empty: this one
  float MasterVolume = 0.5f;  // the volume the fade-in approaches

  void Awake() override;
  void OnSceneLoaded(const std::string& scene) override;

  // The clip of the first row whose key is SCENE; empty when none is.
  mox::SoundRef operator[](const std::string& scene) const;
  // Adds GAIN to the volume, unless that would reach 0 or below, or MasterVolume or above: then false, and
  // the volume stays.
  bool Fade(float gain);

 private:
  mox::Task ChangeMusic();
  mox::AudioSource* Source() const;
};
