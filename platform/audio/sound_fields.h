#pragma once
// Reads the keys of one JSON object of a sound definition, checking types and ranges; every problem becomes
// a DataError naming the file and the JSON pointer. Any thread.
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>

#include "platform/audio/sound_wave.h"
#include "platform/base/data_error.h"

namespace mox {

class SoundFields {
 public:
  // OBJ must outlive the reader. A non-object is reported at once.
  SoundFields(const nlohmann::json& obj, std::string file, std::string path, DataErrors& errors);

  // A number in [MIN, MAX]; FALLBACK when the key is absent or wrong (wrong also records an error).
  double Number(const char* key, double fallback, double min, double max);
  std::optional<double> RequiredNumber(const char* key, double min, double max);
  std::optional<Wave> RequiredWave(const char* key);
  // Hz, given as a number or as a note name ("A4").
  std::optional<double> RequiredPitch(const char* key);
  // The raw value, for keys the caller reads itself; nullptr when absent.
  const nlohmann::json* Take(const char* key);

  void Error(const std::string& key, const std::string& message);
  std::string Path(const std::string& key) const { return path_ + "/" + key; }
  const std::string& File() const { return file_; }
  DataErrors& Errors() { return errors_; }
  // Reports every key nobody asked for (a misspelt key would otherwise be silently ignored).
  void RejectUnknownKeys();
  // True while no error has been recorded through this reader.
  bool Ok() const { return errors_.size() == errorsBefore_; }

 private:
  const nlohmann::json& obj_;
  std::string file_;
  std::string path_;
  DataErrors& errors_;
  size_t errorsBefore_;
  std::set<std::string> used_;
};

// The sound of one voice: shared by sound effects and by the voices of a piece of music.
struct Timbre {
  Wave wave = Wave::Square;
  double duty = 0.5;        // share of the cycle a square wave is high
  double noise = 0;         // share of noise mixed into a tonal wave
  double volume = 1;        // 0..1
  double vibratoDepth = 0;  // semitones
  double vibratoRate = 0;   // Hz
  Envelope envelope;
};

// Reads "wave", "duty", "noise", "volume", "vibrato", "attack", "decay", "sustain", "release".
Timbre ReadTimbre(SoundFields& fields);

}  // namespace mox
