#pragma once
// A sound effect described by parameters (data/sounds/NAME.sfx.json, docs/sound_formats.md) and its
// rendering to samples. Any thread.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/sound_fields.h"
#include "platform/base/data_error.h"

namespace mox {

struct PitchStep {
  double at = 0;         // seconds from the start
  double semitones = 0;  // added to the pitch from then on
};

struct SoundEffect {
  Timbre timbre;
  double pitch = 440;      // Hz at the start
  double sweep = 0;        // semitones per second, up when positive
  double sustainTime = 0;  // seconds the sustain level is held between the decay and the release
  std::vector<PitchStep> steps;

  // Seconds: attack + decay + sustainTime + release.
  double Length() const;
};

// nullopt (with the problems in ERRORS) when the description cannot be used.
std::optional<SoundEffect> ParseSoundEffect(const nlohmann::json& j, const std::string& file,
                                            DataErrors& errors);
AudioClip RenderSoundEffect(const SoundEffect& effect, std::string name);

}  // namespace mox
