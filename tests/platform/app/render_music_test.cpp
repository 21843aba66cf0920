#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "harness/test_game.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/sound_library.h"
#include "platform/base/data_paths.h"

namespace mox {
namespace {

using testing::TempDir;

// A jump between two samples below this (−48 dBFS) is lost under any music; one above it at a loop's seam is
// heard as a click.
constexpr double kAudibleStep = 1.0 / 256;

// Runs COMMAND and returns what it printed (stderr too) and its exit status.
std::pair<std::string, int> Shell(const std::string& command) {
  std::string out;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return {"", -1};
  std::array<char, 4096> buffer{};
  while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
  const int status = pclose(pipe);
  return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

// The 16-bit samples of a mono WAV file as moxquest writes it (a 44-byte header), scaled to -1..1.
std::vector<double> ReadWav(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<double> samples;
  for (size_t i = 44; i + 1 < bytes.size(); i += 2)
    samples.push_back(int16_t(uint16_t(uint8_t(bytes[i])) | uint16_t(uint8_t(bytes[i + 1]) << 8)) / 32767.0);
  return samples;
}

// The clips that the game plays on a looping source: the scene music's table and the level tracks.
std::set<std::string> LoopedTracks() {
  std::ifstream in(FindGameData() / "scenes" / "LOADING.json");
  const auto scene = nlohmann::json::parse(in);
  std::set<std::string> looped;
  for (const auto& e : scene["entities"]) {
    if (!e.contains("audio") || !e["audio"].value("loop", false)) continue;
    if (e["audio"].contains("clip")) looped.insert(e["audio"]["clip"].get<std::string>());
    for (const auto& b : e.value("behaviours", nlohmann::json::array()))
      if (b["type"] == "SoundController")
        for (const auto& row : b["fields"]["BGMList"]) looped.insert(row["clip"].get<std::string>());
  }
  return looped;
}

TEST(RenderMusic, EveryTrackRendersUnclippedAtItsLengthAndLoopsWithoutAClick) {
  ASSERT_EQ(Shell("command -v sox soxi").second, 0) << "sox measures the tracks (scripts/setup installs it)";
  TempDir dir;
  const SoundLibrary library(FindGameData() / "sounds");
  const std::set<std::string> looped = LoopedTracks();
  ASSERT_GT(looped.size(), 10u);
  int tracks = 0;
  for (const std::string& name : library.Names()) {
    if (!library.IsMusic(name)) continue;
    SCOPED_TRACE(name);
    ++tracks;
    const auto wav = dir.path() / (name + ".wav");
    const auto [said, status] = Shell(std::string(MOXQUEST_BINARY) + " --render-music " + name + " '" +
                                      wav.string() + "' --data-dir '" + (dir.path() / "user").string() + "'");
    ASSERT_EQ(status, 0) << said;
    EXPECT_NE(said.find(name + ": music, "), std::string::npos) << said;
    EXPECT_NE(said.find(", 0 clipped"), std::string::npos) << said;

    const auto [stats, statsStatus] = Shell("sox '" + wav.string() + "' -n stats");
    ASSERT_EQ(statsStatus, 0) << stats;
    const size_t at = stats.find("Pk lev dB");
    ASSERT_NE(at, std::string::npos) << stats;
    const double peakDb = std::stod(stats.substr(at + 9));
    EXPECT_LT(peakDb, 0) << "a sample at full scale is a clipped one";
    EXPECT_GT(peakDb, -12) << "loud enough to hear over the effects";

    const auto [count, countStatus] = Shell("soxi -s '" + wav.string() + "'");
    ASSERT_EQ(countStatus, 0) << count;
    EXPECT_EQ(std::stoll(count), std::llround(library.Length(name) * AudioClip::kSampleRate))
        << "as long as its beats at its tempo";

    if (!looped.count(name)) continue;
    // Looping goes from the last sample to the first. The first is heard after silence on the first play too,
    // so the seam adds a click only where the last sample has not come back to silence.
    const std::vector<double> samples = ReadWav(wav);
    ASSERT_FALSE(samples.empty());
    EXPECT_LT(std::abs(samples.back()), kAudibleStep) << "the end has died away";
    EXPECT_LT(std::abs(samples.back() - samples.front()), kAudibleStep) << "the seam's step";
  }
  EXPECT_GE(tracks, 15);
}

TEST(RenderMusic, AnUnknownOrBrokenSoundIsRefused) {
  TempDir dir;
  const auto [said, status] =
      Shell(std::string(MOXQUEST_BINARY) + " --render-music no_such_track '" +
            (dir.path() / "x.wav").string() + "' --data-dir '" + dir.path().string() + "'");
  EXPECT_EQ(status, 1);
  EXPECT_NE(said.find("no sound named \"no_such_track\""), std::string::npos) << said;
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "x.wav"));
}

}  // namespace
}  // namespace mox
