#include "platform/audio/sound_music.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

// GCC 12 at -O3 reports a -Wrestrict overlap inside std::string's own copy when it inlines the word
// splitting below (a known false positive of that compiler); nothing here copies a string onto itself.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

namespace mox {

namespace {

constexpr double kMaxMusicSeconds = 600;
constexpr size_t kMaxNotes = 200000;

std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  auto flush = [&] {
    if (!word.empty()) words.push_back(std::move(word));
    word.clear();
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      flush();
    } else if (c == '[' || c == '|') {
      flush();
      words.emplace_back(1, c);
    } else if (c == ']') {
      flush();
      word = "]";
      while (i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9') word += text[++i];
      flush();
    } else {
      word += c;
    }
  }
  flush();
  return words;
}

// A length word: 1, 2, 4, 8, 16, 32 or 64 (a whole note divided by it), then '.' (dotted) or 't' (triplet).
std::optional<double> LengthBeats(std::string_view w) {
  int divisor = 0;
  auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), divisor);
  if (ec != std::errc() || p == w.data()) return std::nullopt;
  if (divisor != 1 && divisor != 2 && divisor != 4 && divisor != 8 && divisor != 16 && divisor != 32 &&
      divisor != 64)
    return std::nullopt;
  double beats = 4.0 / divisor;
  const std::string_view rest(p, w.data() + w.size() - p);
  if (rest == ".")
    beats *= 1.5;
  else if (rest == "t")
    beats *= 2.0 / 3.0;
  else if (!rest.empty())
    return std::nullopt;
  return beats;
}

struct NoteParser {
  const std::vector<std::string>& words;
  size_t next = 0;
  double length = 1;  // beats of the last length given; a quarter note until then
  std::string error;

  bool Fail(size_t word, const std::string& message) {
    error = "word " + std::to_string(word + 1) + " (\"" + words[word] + "\"): " + message;
    return false;
  }

  // Reads up to the closing ']' (INSIDE) or the end.
  bool Sequence(std::vector<MusicNote>& out, bool inside, size_t open) {
    while (next < words.size()) {
      const size_t at = next;
      const std::string& w = words[next++];
      if (w == "|") continue;
      if (w[0] == ']') {
        if (!inside) return Fail(at, "']' without '['");
        return true;
      }
      if (w == "[") {
        std::vector<MusicNote> group;
        if (!Sequence(group, true, at)) return false;
        const std::string& close = words[next - 1];
        int times = 2;
        if (close.size() > 1) {
          std::from_chars(close.data() + 1, close.data() + close.size(), times);
          if (times < 1 || times > 99) return Fail(next - 1, "a repeat count is 1 to 99");
        }
        for (int i = 0; i < times; ++i) {
          if (out.size() + group.size() > kMaxNotes)
            return Fail(next - 1, "too many notes after the repeats");
          out.insert(out.end(), group.begin(), group.end());
        }
        continue;
      }
      MusicNote note;
      if (w != "r") {
        auto f = NoteFrequency(w);
        if (!f) return Fail(at, "expected a note (\"C4\", \"F#3\", \"Bb5\"), \"r\", a length, '[' or ']'");
        note.frequency = *f;
      }
      if (next < words.size() && words[next][0] >= '0' && words[next][0] <= '9') {
        auto beats = LengthBeats(words[next]);
        if (!beats)
          return Fail(next, "a length is 1, 2, 4, 8, 16, 32 or 64, optionally followed by '.' or 't'");
        length = *beats;
        ++next;
      }
      note.beats = length;
      if (out.size() >= kMaxNotes) return Fail(at, "too many notes");
      out.push_back(note);
    }
    if (inside) return Fail(open, "'[' without ']'");
    return true;
  }
};

}  // namespace

double MusicVoice::Beats() const {
  double beats = 0;
  for (auto& n : notes) beats += n.beats;
  return beats;
}

double Music::Length() const {
  double beats = 0;
  for (auto& v : voices) beats = std::max(beats, v.Beats());
  return beats * 60 / tempo;
}

std::optional<std::vector<MusicNote>> ParseNotes(std::string_view text, std::string& error) {
  const auto words = Words(text);
  NoteParser parser{words, 0, 1, {}};
  std::vector<MusicNote> notes;
  if (!parser.Sequence(notes, false, 0)) {
    error = parser.error;
    return std::nullopt;
  }
  return notes;
}

std::optional<Music> ParseMusic(const nlohmann::json& j, const std::string& file, DataErrors& errors) {
  SoundFields f(j, file, "", errors);
  Music m;
  if (auto tempo = f.RequiredNumber("tempo", 20, 400)) m.tempo = *tempo;
  const nlohmann::json* voices = f.Take("voices");
  if (!voices || !voices->is_array() || voices->empty())
    f.Error("voices", "expected a non-empty array of voices");
  else
    for (size_t i = 0; i < voices->size(); ++i) {
      SoundFields vf((*voices)[i], file, f.Path("voices/" + std::to_string(i)), errors);
      MusicVoice voice;
      voice.timbre = ReadTimbre(vf);
      if (const nlohmann::json* name = vf.Take("name"); name && !name->is_string())
        vf.Error("name", "expected a string");
      const nlohmann::json* notes = vf.Take("notes");
      std::string text;
      bool textOk = notes && (notes->is_string() || notes->is_array());
      if (textOk && notes->is_string()) text = notes->get<std::string>();
      if (textOk && notes->is_array())
        for (auto& line : *notes) {
          if (!line.is_string())
            textOk = false;
          else
            text += line.get<std::string>() + "\n";
        }
      if (!textOk) {
        vf.Error("notes", "expected the notes as a string or an array of strings");
      } else {
        std::string error;
        if (auto parsed = ParseNotes(text, error))
          voice.notes = std::move(*parsed);
        else
          vf.Error("notes", error);
        if (error.empty() && voice.notes.empty())
          vf.Error("notes", "a voice needs at least one note or rest");
      }
      vf.RejectUnknownKeys();
      m.voices.push_back(std::move(voice));
    }
  f.RejectUnknownKeys();
  if (f.Ok() && m.Length() > kMaxMusicSeconds) f.Error("tempo", "the music lasts more than 600 seconds");
  if (!f.Ok()) return std::nullopt;
  return m;
}

AudioClip RenderMusic(const Music& m, std::string name) {
  AudioClip clip;
  clip.name = std::move(name);
  const double samplesPerBeat = 60.0 / m.tempo * AudioClip::kSampleRate;
  clip.samples.assign(size_t(std::llround(m.Length() * AudioClip::kSampleRate)), 0.0f);
  for (const MusicVoice& voice : m.voices) {
    const Timbre& t = voice.timbre;
    double beat = 0;
    for (const MusicNote& note : voice.notes) {
      // Rounding each edge from the beat count keeps long pieces from drifting off the tempo.
      const size_t start = size_t(std::llround(beat * samplesPerBeat));
      beat += note.beats;
      const size_t end = std::min(clip.samples.size(), size_t(std::llround(beat * samplesPerBeat)));
      if (note.frequency <= 0 || end <= start) continue;
      const double length = double(end - start) / AudioClip::kSampleRate;
      Oscillator osc(t.wave, t.duty);
      for (size_t i = start; i < end; ++i) {
        const double s = double(i - start) / AudioClip::kSampleRate;
        double frequency = note.frequency;
        if (t.vibratoDepth > 0)
          frequency *=
              std::pow(2.0, t.vibratoDepth * std::sin(2 * std::numbers::pi * t.vibratoRate * s) / 12);
        clip.samples[i] += float(osc.Next(frequency, t.noise) * t.envelope.Level(s, length) * t.volume);
      }
    }
  }
  clip.music = true;
  for (float& s : clip.samples) {
    if (s < -1.0f || s > 1.0f) ++clip.clipped;
    s = std::clamp(s, -1.0f, 1.0f);
  }
  return clip;
}

}  // namespace mox
