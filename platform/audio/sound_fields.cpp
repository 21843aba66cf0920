#include "platform/audio/sound_fields.h"

namespace mox {

SoundFields::SoundFields(const nlohmann::json& obj, std::string file, std::string path, DataErrors& errors)
    : obj_(obj),
      file_(std::move(file)),
      path_(std::move(path)),
      errors_(errors),
      errorsBefore_(errors.size()) {
  if (!obj_.is_object()) errors_.push_back({file_, path_, "expected an object"});
}

const nlohmann::json* SoundFields::Take(const char* key) {
  used_.insert(key);
  if (!obj_.is_object()) return nullptr;
  auto it = obj_.find(key);
  return it == obj_.end() ? nullptr : &*it;
}

void SoundFields::Error(const std::string& key, const std::string& message) {
  errors_.push_back({file_, Path(key), message});
}

double SoundFields::Number(const char* key, double fallback, double min, double max) {
  const nlohmann::json* v = Take(key);
  if (!v) return fallback;
  if (!v->is_number() || v->get<double>() < min || v->get<double>() > max) {
    Error(key, "expected a number from " + nlohmann::json(min).dump() + " to " + nlohmann::json(max).dump());
    return fallback;
  }
  return v->get<double>();
}

std::optional<double> SoundFields::RequiredNumber(const char* key, double min, double max) {
  if (!Take(key)) {
    Error(key, "missing");
    return std::nullopt;
  }
  const size_t before = errors_.size();
  const double v = Number(key, 0, min, max);
  if (errors_.size() != before) return std::nullopt;
  return v;
}

std::optional<Wave> SoundFields::RequiredWave(const char* key) {
  const nlohmann::json* v = Take(key);
  std::optional<Wave> wave;
  if (v && v->is_string()) wave = ParseWave(v->get<std::string>());
  if (!wave) Error(key, "expected one of \"square\", \"triangle\", \"saw\", \"sine\", \"noise\"");
  return wave;
}

std::optional<double> SoundFields::RequiredPitch(const char* key) {
  const nlohmann::json* v = Take(key);
  if (v && v->is_string()) {
    if (auto f = NoteFrequency(v->get<std::string>())) return f;
  } else if (v && v->is_number() && v->get<double>() >= 1 && v->get<double>() <= 20000) {
    return v->get<double>();
  }
  Error(key, "expected a pitch: Hz from 1 to 20000 or a note name such as \"A4\"");
  return std::nullopt;
}

void SoundFields::RejectUnknownKeys() {
  if (!obj_.is_object()) return;
  for (auto& [k, v] : obj_.items())
    if (!used_.count(k)) Error(k, "unknown key \"" + k + "\"");
}

Timbre ReadTimbre(SoundFields& f) {
  Timbre t;
  if (auto wave = f.RequiredWave("wave")) t.wave = *wave;
  t.duty = f.Number("duty", t.duty, 0.01, 0.99);
  t.noise = f.Number("noise", t.noise, 0, 1);
  t.volume = f.Number("volume", t.volume, 0, 1);
  t.envelope.attack = f.Number("attack", 0, 0, 10);
  t.envelope.decay = f.Number("decay", 0, 0, 10);
  t.envelope.sustain = f.Number("sustain", 1, 0, 1);
  t.envelope.release = f.Number("release", 0, 0, 10);
  if (const nlohmann::json* v = f.Take("vibrato")) {
    SoundFields vib(*v, f.File(), f.Path("vibrato"), f.Errors());
    t.vibratoDepth = vib.Number("depth", 0, 0, 12);
    t.vibratoRate = vib.Number("rate", 0, 0, 100);
    vib.RejectUnknownKeys();
  }
  return t;
}

}  // namespace mox
