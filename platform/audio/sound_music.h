#pragma once
// Music as note sequences for several voices (data/sounds/NAME.music.json, docs/sound_formats.md) and its
// rendering to samples. Any thread.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/sound_fields.h"
#include "platform/base/data_error.h"

namespace mox {

struct MusicNote {
  double frequency = 0;  // Hz; 0 is a rest
  double beats = 0;      // quarter notes
};

struct MusicVoice {
  Timbre timbre;
  std::vector<MusicNote> notes;  // repeats already expanded
  double Beats() const;
};

struct Music {
  double tempo = 120;  // quarter notes per minute
  std::vector<MusicVoice> voices;
  double Length() const;  // seconds: the longest voice
};

// Parses the note language ("C4 8 E4 G4 4 r 8 [A3 16 B3]2 |"). nullopt with a message naming the word when
// TEXT is malformed.
std::optional<std::vector<MusicNote>> ParseNotes(std::string_view text, std::string& error);
std::optional<Music> ParseMusic(const nlohmann::json& j, const std::string& file, DataErrors& errors);
// The voices are summed, each at its own volume, and the sum clipped to -1..1 (the clip counts the samples
// cut).
AudioClip RenderMusic(const Music& music, std::string name);

}  // namespace mox
