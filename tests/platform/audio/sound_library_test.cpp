#include "platform/audio/sound_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "harness/test_game.h"
#include "platform/base/data_paths.h"

namespace mox {
namespace {

using testing::TempDir;

TEST(SoundLibrary, EveryGameSoundLoadsAndIsAudible) {
  SoundLibrary library(FindGameData() / "sounds");
  for (auto& e : library.Errors()) ADD_FAILURE() << e.Text();
  const auto names = library.Names();
  for (const char* wanted : {"jump", "shot", "coin", "hit", "title"})
    EXPECT_NE(std::find(names.begin(), names.end(), wanted), names.end()) << wanted;
  for (auto& name : names) {
    ClipPtr clip = library.Clip(name);
    ASSERT_TRUE(clip) << name;
    EXPECT_EQ(clip->name, name);
    float peak = 0;
    for (float v : clip->samples) peak = std::max(peak, std::abs(v));
    EXPECT_GT(peak, 0.05f) << name << " is silent";
    EXPECT_LE(peak, 1.0f) << name;
    EXPECT_EQ(library.Clip(name), clip) << name << " must be rendered once and shared";
  }
  EXPECT_GT(library.Clip("title")->Length(), 8.0) << "the title theme is a piece, not a jingle";
}

TEST(SoundLibrary, BrokenFilesAreReportedAndLeftOut) {
  TempDir dir;
  dir.Write("good.sfx.json", R"({"wave": "sine", "pitch": 440, "sustainTime": 0.1})");
  dir.Write("tune.music.json", R"({"tempo": 100, "voices": [{"wave": "square", "notes": "C4 E4 G4"}]})");
  dir.Write("bad.sfx.json", R"({"wave": "sine", "pitch": 440,)");
  dir.Write("wrong.sfx.json", R"({"wave": "sine", "pitch": 440})");
  dir.Write("twice.sfx.json", R"({"wave": "sine", "pitch": 440, "sustainTime": 0.1})");
  dir.Write("twice.music.json", R"({"tempo": 100, "voices": [{"wave": "square", "notes": "C4"}]})");
  dir.Write("stray.json", "{}");
  dir.Write("notes.txt", "not a sound: ignored");
  SoundLibrary library(dir.path());

  EXPECT_EQ(library.Names(), (std::vector<std::string>{"good", "tune", "twice"}));
  EXPECT_TRUE(library.Clip("good"));
  EXPECT_NEAR(library.Clip("tune")->Length(), 3 * 60 / 100.0, 1e-4);
  for (const char* broken : {"bad", "wrong"}) {
    EXPECT_FALSE(library.Has(broken));
    EXPECT_TRUE(library.Defined(broken));
    EXPECT_FALSE(library.Clip(broken));
    EXPECT_FALSE(library.ErrorsOf(broken).empty()) << broken;
  }
  std::vector<std::string> files;
  for (auto& e : library.Errors()) files.push_back(e.file);
  EXPECT_EQ(files, (std::vector<std::string>{"sounds/bad.sfx.json", "sounds/stray.json",
                                             "sounds/twice.sfx.json", "sounds/wrong.sfx.json"}));
  EXPECT_TRUE(SoundLibrary(dir.path() / "missing").Names().empty());
}

}  // namespace
}  // namespace mox
