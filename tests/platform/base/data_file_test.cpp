#include "platform/base/data_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <sstream>

#include "harness/test_game.h"
#include "platform/audio/sound_music.h"
#include "platform/base/log.h"
#include "platform/base/palette.h"
#include "platform/engine/build_settings.h"
#include "platform/engine/project_settings.h"
#include "platform/input/input_script.h"
#include "platform/online/online_settings.h"
#include "platform/render/animation_library.h"
#include "platform/render/sprite_library.h"
#include "platform/save/save_command.h"
#include "platform/save/save_store.h"

namespace mox {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

std::string Nested(int depth, const std::string& open, const std::string& inner, const std::string& close) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += open;
  text += inner;
  for (int i = 0; i < depth; ++i) text += close;
  return text;
}

bool Mentions(const DataErrors& errors, const std::string& fragment) {
  for (const auto& e : errors)
    if (e.Text().find(fragment) != std::string::npos) return true;
  return false;
}

TEST(DataFile, EveryWayAReadFailsIsADataErrorNamingTheFile) {
  TempDir dir;
  dir.Write("ok.json", R"({"a": 1})");
  dir.Write("big.json", std::string(200, ' ') + "{}");
  fs::create_directories(dir.path() / "folder.json");
  ASSERT_EQ(mkfifo((dir.path() / "pipe.json").c_str(), 0600), 0);
  struct Case {
    const char* file;
    const char* error;  // empty: it reads
  };
  const Case cases[] = {{"ok.json", ""},
                        {"missing.json", "cannot open the file"},
                        {"folder.json", "is a folder"},
                        {"pipe.json", "is not a regular file"},
                        {"big.json", "is larger than 100 bytes"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    DataErrors errors;
    const auto text = ReadDataFile(dir.path() / c.file, c.file, errors, 100);
    if (*c.error == '\0') {
      EXPECT_EQ(text, R"({"a": 1})");
      EXPECT_TRUE(errors.empty());
    } else {
      EXPECT_FALSE(text);
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_EQ(errors[0].file, c.file);
      EXPECT_NE(errors[0].message.find(c.error), std::string::npos) << errors[0].message;
    }
  }
}

TEST(DataFile, JsonNestedPastTheLimitIsRefusedAndBracketsInStringsDoNotCount) {
  struct Case {
    std::string text;
    bool parses;
  };
  const Case cases[] = {
      {Nested(kMaxJsonDepth, "[", "1", "]"), true},
      {Nested(kMaxJsonDepth + 1, "[", "1", "]"), false},
      {Nested(kMaxJsonDepth / 2, R"({"a": [)", "1", "]}"), true},
      {Nested(kMaxJsonDepth - 1, "[", R"("[[[[{{{{\"[[[[")", "]"), true},
      {Nested(100000, "[", "", "]"), false},
      {Nested(100000, R"({"a":)", "1", "}"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    DataErrors errors;
    const auto json = ParseDataJson(c.text, "deep.json", errors);
    EXPECT_EQ(json.has_value(), c.parses);
    if (!c.parses) {
      EXPECT_TRUE(Mentions(errors, "nested deeper than 64 levels"));
    }
  }
  DataErrors errors;
  EXPECT_FALSE(ParseDataJson("{\"a\": ", "cut.json", errors));
  EXPECT_TRUE(Mentions(errors, "malformed JSON"));
}

TEST(DataFile, DepthOfAValueIsMeasuredWithoutRecursion) {
  nlohmann::json deep = 1;
  for (int i = 0; i < 200000; ++i) deep = nlohmann::json::array({std::move(deep)});
  EXPECT_FALSE(JsonWithinDepth(deep, kMaxJsonDepth));
  EXPECT_TRUE(JsonWithinDepth(nlohmann::json::parse(R"({"a": [1, {"b": []}]})"), 4));
  EXPECT_FALSE(JsonWithinDepth(nlohmann::json::parse(R"({"a": [1, {"b": []}]})"), 3));
  EXPECT_TRUE(JsonWithinDepth(5, 0));
}

// A folder where a file belongs (or a read error) used to end in an exception or a silent empty read.
TEST(DataFileReaders, EveryReaderReportsAFolderInPlaceOfItsFile) {
  TempDir dir;
  const fs::path folder = dir.path() / "folder";
  fs::create_directories(folder);
  struct Case {
    const char* reader;
    std::function<bool()> reports;
  };
  const Case cases[] = {
      {"project settings",
       [&] {
         DataErrors errors;
         ProjectSettings::Load(folder, errors);
         return Mentions(errors, "is a folder");
       }},
      {"build settings",
       [&] {
         DataErrors errors;
         BuildSettings::Load(folder, errors);
         return Mentions(errors, "is a folder");
       }},
      {"palette",
       [&] {
         DataErrors errors;
         Palette::Load(folder, errors);
         return Mentions(errors, "is a folder");
       }},
      {"input script",
       [&] {
         DataErrors errors;
         return !InputScript::Load(folder, errors) && Mentions(errors, "is a folder");
       }},
      {"online settings",
       [&] {
         TempDir player;
         fs::create_directories(player.path() / OnlineSettings::kFileName);
         Log log;
         log.SetStderr(false);
         log.StartCapture();
         const OnlineSettings settings = OnlineSettings::Load(player.path(), "", log);
         return settings.storeUrl.empty() && log.Contains("is a folder");
       }},
      {"save import",
       [&] {
         Log log;
         log.SetStderr(false);
         log.StartCapture();
         SaveStore store({}, log);
         std::ostringstream out;
         return RunSaveCommand({"import", folder.string()}, store, out, log) == 1 &&
                log.Contains("is a folder");
       }},
      {"sprites and animations",
       [&] {
         TempDir data;
         testing::CopyGameData(data);
         fs::create_directories(data.path() / "sprites" / "Hollow.txt");
         fs::create_directories(data.path() / "animations" / "Hollow.json");
         SpriteLibrary sprites(data.path());
         AnimationLibrary animations(data.path(), sprites);
         return Mentions(sprites.Errors(), "sprites/Hollow.txt: is a folder") &&
                Mentions(animations.Errors(), "animations/Hollow.json: is a folder");
       }},
  };
  for (const Case& c : cases) EXPECT_TRUE(c.reports()) << c.reader;
}

TEST(DataFileReaders, DeepNestingIsRefusedWithAClearError) {
  testing::TestGame game;
  // Scene children a thousand deep, given as a value rather than a file.
  nlohmann::json entity = {{"name", "Leaf"}};
  for (int i = 0; i < 1000; ++i) entity = {{"name", "Node"}, {"children", nlohmann::json::array({entity})}};
  EXPECT_FALSE(game.engine().LoadSceneFromJson({{"entities", nlohmann::json::array({entity})}}, "Deep"));
  EXPECT_TRUE(game.log().Contains("nested deeper than 64 levels"));

  TempDir data;
  testing::CopyGameData(data);
  data.Write("templates/DeepTemplate.json",
             Nested(50000, R"({"name": "T", "children": [)", R"({"name": "L"})", "]}"));
  data.Write("templates/DeepLayer.json", R"({"name": "T", "layer": )" + Nested(20000, "[", "", "]") + "}");
  DataErrors errors;
  testing::TestGame other(data.path());
  EXPECT_FALSE(other.engine().Library().Template("DeepTemplate", errors));
  EXPECT_FALSE(other.engine().Library().Template("DeepLayer", errors));
  EXPECT_EQ(errors.size(), 2u);
  EXPECT_TRUE(Mentions(errors, "DeepTemplate.json: nested deeper than 64 levels"));
  EXPECT_TRUE(Mentions(errors, "DeepLayer.json: nested deeper than 64 levels"));

  std::string error;
  EXPECT_FALSE(ParseNotes(Nested(100000, "[", "C4", "]"), error));
  EXPECT_NE(error.find("repeats nest at most 16 deep"), std::string::npos) << error;
  EXPECT_TRUE(ParseNotes(Nested(16, "[", "C4", "]"), error)) << error;
}

}  // namespace
}  // namespace mox
