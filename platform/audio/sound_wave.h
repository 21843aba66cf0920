#pragma once
// The building blocks of the game's synthesised sounds: waveforms, the noise generator, envelopes and note
// names (docs/sound_formats.md). Pure computation, usable on any thread.
#include <cstdint>
#include <optional>
#include <string_view>

namespace mox {

enum class Wave { Square, Triangle, Saw, Sine, Noise };
std::optional<Wave> ParseWave(std::string_view name);

// Hz of a note name: a letter A-G, an optional '#' or 'b' and an octave 0-8 ("A4" is 440 Hz, "C#5", "Bb3"),
// in equal temperament. nullopt when NAME is not a note.
std::optional<double> NoteFrequency(std::string_view name);

// Times in seconds, the sustain level 0..1.
struct Envelope {
  double attack = 0;
  double decay = 0;
  double sustain = 1;
  double release = 0;

  // Level 0..1 at T seconds into a sound that lasts LENGTH seconds: attack to 1, decay to the sustain level,
  // hold it, and release from wherever it stands at LENGTH - release down to exactly 0 at LENGTH, so that a
  // sound never ends in a click. A release longer than half the sound is shortened to half of it, so that a
  // short note still sounds.
  double Level(double t, double length) const;
};

// One voice's oscillator at the clips' sample rate. Its phase runs on across pitch changes so that sweeps
// and note steps do not click. The noise is a 15-bit shift register, the same for every render, so a sound
// renders to the same samples every time.
class Oscillator {
 public:
  Oscillator(Wave wave, double duty);

  // The next sample (-1..1) at FREQUENCY Hz. NOISE (0..1) is the share of noise mixed into a tonal wave;
  // the noise (also the whole of the Noise wave) takes a new value 8 times per cycle of FREQUENCY.
  float Next(double frequency, double noise = 0);

 private:
  float NoiseNext(double frequency);

  Wave wave_;
  double duty_;
  double phase_ = 0;       // 0..1 within the cycle
  double noisePhase_ = 0;  // counts noise clocks
  uint16_t lfsr_ = 1;
};

}  // namespace mox
