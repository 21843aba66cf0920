#include "platform/audio/sound_music.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/sound_test_util.h"

namespace mox {
namespace {

using testing::Rms;
using testing::SignChanges;
constexpr int kRate = AudioClip::kSampleRate;

Music Parse(const std::string& json) {
  DataErrors errors;
  auto m = ParseMusic(nlohmann::json::parse(json), "sounds/t.music.json", errors);
  EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors[0].Text());
  return m.value_or(Music{});
}

std::vector<double> Beats(const std::string& text) {
  std::string error;
  auto notes = ParseNotes(text, error);
  EXPECT_TRUE(notes) << text << ": " << error;
  std::vector<double> beats;
  for (auto& n : notes.value_or(std::vector<MusicNote>{}))
    beats.push_back(n.frequency > 0 ? n.beats : -n.beats);
  return beats;  // rests negative
}

TEST(MusicNotes, LengthsCarryOnAndRepeatsExpand) {
  const struct {
    const char* text;
    std::vector<double> beats;
  } cases[] = {
      {"C4", {1}},
      {"C4 8 D4 E4 4.", {0.5, 0.5, 1.5}},
      {"C4 2 r 16 D4", {2, -0.25, 0.25}},
      {"A4 8t B4 C5", {1 / 3.0, 1 / 3.0, 1 / 3.0}},
      {"[C4 16 D4]3", {0.25, 0.25, 0.25, 0.25, 0.25, 0.25}},
      {"[[C4 8]2 r]", {0.5, 0.5, -0.5, 0.5, 0.5, -0.5}},
      {"| C4 1 | D4 64 |", {4, 1 / 16.0}},
      {"[C4 8]2 E4", {0.5, 0.5, 0.5}},
  };
  for (auto& c : cases) {
    const auto beats = Beats(c.text);
    ASSERT_EQ(beats.size(), c.beats.size()) << c.text;
    for (size_t i = 0; i < beats.size(); ++i)
      EXPECT_NEAR(beats[i], c.beats[i], 1e-12) << c.text << " note " << i;
  }
}

TEST(MusicNotes, MalformedTextNamesTheWord) {
  const struct {
    const char* text;
    const char* word;
  } cases[] = {{"C4 3", "word 2 (\"3\")"},   {"C4 H4", "word 2 (\"H4\")"}, {"[C4 8", "word 1 (\"[\")"},
               {"C4 8 ]", "word 3 (\"]\")"}, {"[C4]0", "word 3 (\"]0\")"}, {"[C4]100", "word 3 (\"]100\")"},
               {"C4 8x", "word 2 (\"8x\")"}, {"c4", "word 1 (\"c4\")"}};
  for (auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseNotes(c.text, error)) << c.text;
    EXPECT_NE(error.find(c.word), std::string::npos) << c.text << " -> " << error;
  }
}

TEST(Music, LastsItsLongestVoiceAtTheTempoAndEveryVoiceSounds) {
  // 120 beats a minute: the first voice lasts 2 beats (1 s), the second 3 (1.5 s).
  const Music m = Parse(R"({"tempo": 120, "voices": [
    {"wave": "square", "volume": 0.3, "notes": "C4 4 D4 8 E4 8"},
    {"wave": "triangle", "volume": 0.3, "notes": ["[C3 8]4", "[G2 8]2"]}]})");
  EXPECT_DOUBLE_EQ(m.Length(), 1.5);
  const AudioClip clip = RenderMusic(m, "t");
  EXPECT_EQ(clip.samples.size(), size_t(1.5 * kRate));
  EXPECT_GT(Rms(clip.samples, 0, kRate), 0.1);
  EXPECT_GT(Rms(clip.samples, kRate + 100, clip.samples.size()), 0.1) << "the longer voice plays on alone";
}

TEST(Music, NotesSoundAtTheirPitchAndRestsAreSilent) {
  // At 60 beats a minute a quarter note lasts a second: one second of rest, then one of A4 on a sine.
  const AudioClip clip = RenderMusic(Parse(R"({"tempo": 60, "voices": [
    {"wave": "sine", "notes": "r 4 A4 4"}]})"),
                                     "t");
  ASSERT_EQ(clip.samples.size(), size_t(2 * kRate));
  EXPECT_EQ(Rms(clip.samples, 0, kRate), 0);
  EXPECT_NEAR(SignChanges(clip.samples, kRate, 2 * kRate), 880, 2);
}

TEST(Music, LoudVoicesAreClippedNotWrapped) {
  const AudioClip clip = RenderMusic(Parse(R"({"tempo": 120, "voices": [
    {"wave": "square", "notes": "A4 4"}, {"wave": "square", "notes": "A4 4"}]})"),
                                     "t");
  for (float v : clip.samples) ASSERT_LE(std::abs(v), 1.0f);
  EXPECT_FLOAT_EQ(clip.samples[10], 1.0f);
}

TEST(Music, BrokenDefinitionsNameTheKeyAtFault) {
  const struct {
    const char* json;
    const char* path;
  } cases[] = {
      {R"({"voices": [{"wave": "square", "notes": "C4"}]})", "/tempo"},
      {R"({"tempo": 120, "voices": []})", "/voices"},
      {R"({"tempo": 120, "voices": [{"wave": "square", "notes": "C4 5"}]})", "/voices/0/notes"},
      {R"({"tempo": 120, "voices": [{"wave": "square", "notes": ""}]})", "/voices/0/notes"},
      {R"({"tempo": 120, "voices": [{"wave": "square", "notes": [1]}]})", "/voices/0/notes"},
      {R"({"tempo": 120, "voices": [{"wave": "square", "notes": "C4"}, {"wave": "flute", "notes": "C4"}]})",
       "/voices/1/wave"},
      {R"({"tempo": 120, "voices": [{"wave": "square", "notes": "C4", "volum": 1}]})", "/voices/0/volum"},
      {R"({"tempo": 20, "voices": [{"wave": "square", "notes": "[C4 1]99"}]})", "/tempo"},
      {R"({"tempo": 120, "loop": true, "voices": [{"wave": "square", "notes": "C4"}]})", "/loop"},
  };
  for (auto& c : cases) {
    DataErrors errors;
    EXPECT_FALSE(ParseMusic(nlohmann::json::parse(c.json), "sounds/t.music.json", errors)) << c.json;
    bool named = false;
    for (auto& e : errors) named = named || e.path == c.path;
    EXPECT_TRUE(named) << c.json << " -> " << (errors.empty() ? "no error" : errors[0].Text());
  }
}

}  // namespace
}  // namespace mox
