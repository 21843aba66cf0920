#include "platform/audio/sound_wave.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/audio_clip.h"

namespace mox {

std::optional<Wave> ParseWave(std::string_view name) {
  if (name == "square") return Wave::Square;
  if (name == "triangle") return Wave::Triangle;
  if (name == "saw") return Wave::Saw;
  if (name == "sine") return Wave::Sine;
  if (name == "noise") return Wave::Noise;
  return std::nullopt;
}

std::optional<double> NoteFrequency(std::string_view name) {
  if (name.size() < 2 || name.size() > 3) return std::nullopt;
  static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G above C
  const char letter = name[0];
  if (letter < 'A' || letter > 'G') return std::nullopt;
  int semitone = kSemitone[letter - 'A'];
  size_t i = 1;
  if (name[i] == '#' || name[i] == 'b') {
    semitone += name[i] == '#' ? 1 : -1;
    ++i;
  }
  if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') return std::nullopt;
  const int octave = name[i] - '0';
  const int fromA4 = (octave - 4) * 12 + semitone - 9;
  return 440.0 * std::pow(2.0, fromA4 / 12.0);
}

double Envelope::Level(double t, double length) const {
  auto held = [&](double x) {
    if (x < attack) return x / attack;
    x -= attack;
    if (x < decay) return 1 - (1 - sustain) * x / decay;
    return sustain;
  };
  if (t < 0 || t >= length) return 0;
  const double releaseStart = length - std::min(release, length / 2);
  if (t < releaseStart) return held(t);
  return held(releaseStart) * (1 - (t - releaseStart) / (length - releaseStart));
}

Oscillator::Oscillator(Wave wave, double duty) : wave_(wave), duty_(std::clamp(duty, 0.01, 0.99)) {}

float Oscillator::NoiseNext(double frequency) {
  noisePhase_ += 8 * frequency / AudioClip::kSampleRate;
  while (noisePhase_ >= 1) {
    noisePhase_ -= 1;
    const uint16_t bit = (lfsr_ ^ (lfsr_ >> 1)) & 1;
    lfsr_ = uint16_t((lfsr_ >> 1) | (bit << 14));
  }
  return (lfsr_ & 1) ? 1.0f : -1.0f;
}

float Oscillator::Next(double frequency, double noise) {
  frequency = std::clamp(frequency, 1.0, AudioClip::kSampleRate / 2.0);
  if (wave_ == Wave::Noise) return NoiseNext(frequency);
  const double p = phase_;
  phase_ += frequency / AudioClip::kSampleRate;
  phase_ -= std::floor(phase_);
  double v = 0;
  switch (wave_) {
    case Wave::Square:
      v = p < duty_ ? 1 : -1;
      break;
    case Wave::Triangle: {
      // Sixteen steps, like the sound chips whose voices these imitate.
      const double tri = p < 0.5 ? -1 + 4 * p : 3 - 4 * p;
      v = std::round((tri + 1) * 7.5) / 7.5 - 1;
      break;
    }
    case Wave::Saw:
      v = 2 * p - 1;
      break;
    case Wave::Sine:
      v = std::sin(2 * std::numbers::pi * p);
      break;
    case Wave::Noise:
      break;
  }
  if (noise > 0) v = (1 - noise) * v + noise * NoiseNext(frequency);
  return float(v);
}

}  // namespace mox
