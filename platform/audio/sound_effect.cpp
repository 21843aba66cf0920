#include "platform/audio/sound_effect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace mox {

namespace {
constexpr double kMaxEffectSeconds = 10;
}

double SoundEffect::Length() const {
  const Envelope& e = timbre.envelope;
  return e.attack + e.decay + sustainTime + e.release;
}

std::optional<SoundEffect> ParseSoundEffect(const nlohmann::json& j, const std::string& file,
                                            DataErrors& errors) {
  SoundFields f(j, file, "", errors);
  SoundEffect s;
  s.timbre = ReadTimbre(f);
  if (auto pitch = f.RequiredPitch("pitch")) s.pitch = *pitch;
  s.sweep = f.Number("sweep", 0, -1000, 1000);
  s.sustainTime = f.Number("sustainTime", 0, 0, kMaxEffectSeconds);
  if (const nlohmann::json* steps = f.Take("steps")) {
    if (!steps->is_array())
      f.Error("steps", "expected an array of {\"at\": SECONDS, \"semitones\": N}");
    else
      for (size_t i = 0; i < steps->size(); ++i) {
        SoundFields step((*steps)[i], file, f.Path("steps/" + std::to_string(i)), errors);
        PitchStep p;
        if (auto at = step.RequiredNumber("at", 0, kMaxEffectSeconds)) p.at = *at;
        if (auto st = step.RequiredNumber("semitones", -48, 48)) p.semitones = *st;
        step.RejectUnknownKeys();
        s.steps.push_back(p);
      }
  }
  f.RejectUnknownKeys();
  if (f.Ok() && (s.Length() <= 0 || s.Length() > kMaxEffectSeconds))
    f.Error("sustainTime", "attack + decay + sustainTime + release must be above 0 and at most 10 seconds");
  if (!f.Ok()) return std::nullopt;
  std::sort(s.steps.begin(), s.steps.end(),
            [](const PitchStep& a, const PitchStep& b) { return a.at < b.at; });
  return s;
}

AudioClip RenderSoundEffect(const SoundEffect& s, std::string name) {
  AudioClip clip;
  clip.name = std::move(name);
  const double length = s.Length();
  const size_t count = size_t(std::llround(length * AudioClip::kSampleRate));
  clip.samples.resize(count);
  Oscillator osc(s.timbre.wave, s.timbre.duty);
  size_t nextStep = 0;
  double stepped = 0;
  for (size_t i = 0; i < count; ++i) {
    const double t = double(i) / AudioClip::kSampleRate;
    while (nextStep < s.steps.size() && s.steps[nextStep].at <= t) stepped += s.steps[nextStep++].semitones;
    const double vibrato = s.timbre.vibratoDepth * std::sin(2 * std::numbers::pi * s.timbre.vibratoRate * t);
    const double frequency = s.pitch * std::pow(2.0, (s.sweep * t + stepped + vibrato) / 12);
    clip.samples[i] =
        float(osc.Next(frequency, s.timbre.noise) * s.timbre.envelope.Level(t, length) * s.timbre.volume);
  }
  return clip;
}

}  // namespace mox
