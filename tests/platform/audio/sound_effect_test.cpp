#include "platform/audio/sound_effect.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/sound_test_util.h"
#include "platform/audio/sound_wave.h"

namespace mox {
namespace {

using testing::Rms;
using testing::SignChanges;
constexpr int kRate = AudioClip::kSampleRate;

SoundEffect Parse(const std::string& json) {
  DataErrors errors;
  auto s = ParseSoundEffect(nlohmann::json::parse(json), "sounds/t.sfx.json", errors);
  EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors[0].Text());
  return s.value_or(SoundEffect{});
}

TEST(NoteFrequency, NamesMapToEqualTemperamentAroundA440) {
  const struct {
    const char* name;
    double hz;
  } cases[] = {{"A4", 440},      {"C4", 261.6256}, {"C#5", 554.3653}, {"Bb3", 233.0819}, {"A0", 27.5},
               {"C8", 4186.009}, {"B3", 246.9417}, {"Cb4", 246.9417}, {"E#4", 349.2282}};
  for (auto& c : cases) {
    auto f = NoteFrequency(c.name);
    ASSERT_TRUE(f) << c.name;
    EXPECT_NEAR(*f, c.hz, 0.001) << c.name;
  }
  for (const char* bad : {"H4", "A9", "C", "C#", "a4", "C#b4", "C44", "r", ""})
    EXPECT_FALSE(NoteFrequency(bad)) << bad;
}

TEST(Envelope, RisesDecaysHoldsAndReleasesToZeroAtTheEnd) {
  Envelope e{0.1, 0.2, 0.5, 0.3};
  const double length = 1.0;
  const struct {
    double t, level;
  } cases[] = {{0, 0},     {0.05, 0.5},          {0.1, 1},     {0.2, 0.75}, {0.3, 0.5}, {0.6, 0.5},
               {0.7, 0.5}, {0.8, 0.5 * 2 / 3.0}, {0.85, 0.25}, {1.0, 0},    {-0.1, 0}};
  for (auto& c : cases) EXPECT_NEAR(e.Level(c.t, length), c.level, 1e-9) << "t=" << c.t;
  // A note shorter than its release still sounds: the release takes its second half, from wherever the
  // attack got to.
  const Envelope slow{0.1, 0, 1, 0.1};
  EXPECT_NEAR(slow.Level(0.05, 0.1), 0.5, 1e-9);
  EXPECT_NEAR(slow.Level(0.075, 0.1), 0.25, 1e-9);
}

TEST(SoundEffect, EveryWaveRendersToTheEnvelopeLengthAndIsAudible) {
  for (const char* wave : {"square", "triangle", "saw", "sine", "noise"}) {
    SCOPED_TRACE(wave);
    const auto s =
        Parse(std::string(R"({"wave": ")") + wave +
              R"(", "pitch": 440, "attack": 0.01, "decay": 0.05, "sustain": 0.5, "sustainTime": 0.2,
                             "release": 0.1, "volume": 0.8})");
    EXPECT_DOUBLE_EQ(s.Length(), 0.36);
    const AudioClip clip = RenderSoundEffect(s, "t");
    EXPECT_EQ(clip.samples.size(), size_t(std::lround(0.36 * kRate)));
    EXPECT_GT(Rms(clip.samples, 0, clip.samples.size()), 0.1);
    EXPECT_LT(std::abs(clip.samples.back()), 0.01) << "the release must end at silence";
    for (float v : clip.samples) ASSERT_LE(std::abs(v), 0.8f + 1e-6f) << "the volume bounds every sample";
  }
}

TEST(SoundEffect, PitchSweepAndStepsSoundAtTheirFrequencies) {
  // A plain 440 Hz square changes sign 880 times a second.
  auto plain = RenderSoundEffect(Parse(R"({"wave": "square", "pitch": "A4", "sustainTime": 1})"), "t");
  EXPECT_NEAR(SignChanges(plain.samples, 0, kRate), 880, 2);

  // Sweeping up 12 semitones a second: cycles in [0.9 s, 1 s] = 440 / ln 2 * (2 - 2^0.9), about 85.
  auto swept =
      RenderSoundEffect(Parse(R"({"wave": "square", "pitch": 440, "sweep": 12, "sustainTime": 1})"), "t");
  const double cycles = 440 / std::log(2.0) * (2 - std::pow(2.0, 0.9));
  EXPECT_NEAR(SignChanges(swept.samples, size_t(0.9 * kRate), kRate), 2 * cycles, 3);

  // A step of an octave at 0.5 s doubles the rate from then on.
  auto stepped = RenderSoundEffect(
      Parse(R"({"wave": "sine", "pitch": 300, "steps": [{"at": 0.5, "semitones": 12}], "sustainTime": 1})"),
      "t");
  EXPECT_NEAR(SignChanges(stepped.samples, 0, kRate / 2), 300, 2);
  EXPECT_NEAR(SignChanges(stepped.samples, kRate / 2, kRate), 600, 2);
}

TEST(SoundEffect, NoiseRendersTheSameSamplesEveryTime) {
  const auto s = Parse(R"({"wave": "noise", "pitch": 1000, "decay": 0.3, "sustain": 0})");
  EXPECT_EQ(RenderSoundEffect(s, "a").samples, RenderSoundEffect(s, "b").samples);
  const auto blended = Parse(R"({"wave": "square", "pitch": 200, "noise": 0.5, "sustainTime": 0.2})");
  const auto pure = Parse(R"({"wave": "square", "pitch": 200, "sustainTime": 0.2})");
  EXPECT_NE(RenderSoundEffect(blended, "a").samples, RenderSoundEffect(pure, "b").samples);
}

TEST(SoundEffect, BrokenDescriptionsNameTheKeyAtFault) {
  const struct {
    const char* json;
    const char* path;
  } cases[] = {
      {R"({"wave": "organ", "pitch": 440, "sustainTime": 1})", "/wave"},
      {R"({"wave": "square", "sustainTime": 1})", "/pitch"},
      {R"({"wave": "square", "pitch": "H4", "sustainTime": 1})", "/pitch"},
      {R"({"wave": "square", "pitch": 440, "duty": 2, "sustainTime": 1})", "/duty"},
      {R"({"wave": "square", "pitch": 440, "sustainTime": 1, "pich": 3})", "/pich"},
      {R"({"wave": "square", "pitch": 440})", "/sustainTime"},
      {R"({"wave": "square", "pitch": 440, "sustainTime": 11})", "/sustainTime"},
      {R"({"wave": "square", "pitch": 440, "sustainTime": 1, "steps": [{"semitones": 2}]})", "/steps/0/at"},
      {R"({"wave": "square", "pitch": 440, "sustainTime": 1, "vibrato": {"depth": 1, "speed": 3}})",
       "/vibrato/speed"},
      {R"(["square"])", ""},
  };
  for (auto& c : cases) {
    DataErrors errors;
    EXPECT_FALSE(ParseSoundEffect(nlohmann::json::parse(c.json), "sounds/t.sfx.json", errors)) << c.json;
    ASSERT_FALSE(errors.empty()) << c.json;
    bool named = false;
    for (auto& e : errors) named = named || (e.path == c.path && e.file == "sounds/t.sfx.json");
    EXPECT_TRUE(named) << c.json << " -> " << errors[0].Text();
  }
}

}  // namespace
}  // namespace mox
