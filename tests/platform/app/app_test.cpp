#include "platform/app/app.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include "harness/test_game.h"
#include "platform/render/window.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"

namespace mox {
namespace {

using testing::TempDir;

int RunMoxquest(const std::string& args) {
  const int status = std::system((std::string(MOXQUEST_BINARY) + " " + args).c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Text(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

struct Outcome {
  int code = -1;
  std::string out;
  std::string err;
};

// Runs COMMAND (a shell line that starts with the program) with its output kept.
Outcome RunShell(const std::string& command) {
  TempDir dir;
  const auto out = dir.path() / "out.txt";
  const auto err = dir.path() / "err.txt";
  const int status = std::system((command + " >'" + out.string() + "' 2>'" + err.string() + "'").c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Text(out), Text(err)};
}

TEST(AppRun, HeadlessRunWithScreenshotWritesThePngOfItsLastFrame) {
  TempDir dir;
  const auto png = dir.path() / "out.png";
  ASSERT_EQ(RunMoxquest("--headless --frames 60 --screenshot '" + png.string() + "' --data-dir '" +
                        (dir.path() / "user").string() + "' 2>/dev/null"),
            0);
  SDL_Surface* loaded = IMG_Load(png.string().c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->w, 800) << "a fresh store's display choice, put into effect by the first scene";
  EXPECT_EQ(image->h, 600);
  const auto* px = static_cast<const uint32_t*>(image->pixels);
  const uint32_t corner = px[0];
  int different = 0;
  for (int y = 0; y < image->h; ++y)
    for (int x = 0; x < image->w; ++x)
      different += px[size_t(y) * size_t(image->pitch / 4) + size_t(x)] != corner;
  SDL_FreeSurface(image);
  EXPECT_GT(different, 2000) << "the scene is drawn over the clear colour";
}

TEST(AppRun, ASizeGivenOnTheCommandLineIsNotUndoneByTheStoredDisplayChoice) {
  TempDir dir;
  const auto png = dir.path() / "out.png";
  ASSERT_EQ(RunMoxquest("--headless --frames 60 --resolution 1280x720 --screenshot '" + png.string() +
                        "' --data-dir '" + (dir.path() / "user").string() + "' 2>/dev/null"),
            0);
  SDL_Surface* image = IMG_Load(png.string().c_str());
  ASSERT_NE(image, nullptr) << IMG_GetError();
  EXPECT_EQ(image->w, 1280);
  EXPECT_EQ(image->h, 720);
  SDL_FreeSurface(image);
}

TEST(AppRun, ScriptQuitEndsTheRunAndABrokenScriptIsRefused) {
  TempDir dir;
  dir.Write("quit.txt", "0.2 quit\n");
  dir.Write("broken.txt", "0.2 jump\n");
  const std::string user = " --data-dir '" + (dir.path() / "user").string() + "'";
  EXPECT_EQ(RunMoxquest("--headless --max-seconds 30 --script '" + (dir.path() / "quit.txt").string() + "'" +
                        user + " 2>/dev/null"),
            0)
      << "quit stops the run long before the 30 seconds";
  std::ifstream log(dir.path() / "user" / "moxquest.log");
  EXPECT_TRUE(log.good());
  EXPECT_EQ(RunMoxquest("--headless --frames 5 --script '" + (dir.path() / "broken.txt").string() + "'" +
                        user + " 2>/dev/null"),
            2);
}

TEST(AppCommandLine, MistakesAreRefusedWithAMessageBeforeAnythingRuns) {
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "scripts");
  const std::string user = " --data-dir '" + (dir.path() / "user").string() + "'";
  struct Case {
    std::string args;
    std::string message;
  };
  const Case cases[] = {
      {"--headless --scene --data-dir '" + dir.path().string() + "'", "--scene needs a value"},
      {"--headless --frames", "--frames needs a value"},
      {"--headless --data-dir ''", "--data-dir needs a folder"},
      {"save get LEVEL --data-dir ''", "--data-dir needs a folder"},
      {"--headless --frames 5 --script '" + (dir.path() / "scripts").string() + "'" + user, "is a folder"},
      {"--headless --frames 5 --screenshot '" + (dir.path() / "none" / "shot.png").string() + "'" + user,
       "--screenshot needs a file in a folder that exists"},
      {"--headless --frames 5 --screenshot '" + dir.path().string() + "'" + user,
       "--screenshot needs a file in a folder that exists"},
      {"--headless --frames 5 --frame-time 1e6" + user, "--frame-time needs a number of seconds above 0"},
      {"--headless --frames 5 --frame-time inf" + user, "--frame-time needs a number of seconds above 0"},
      {"--headless --frames 5 --frame-time nan" + user, "--frame-time needs a number of seconds above 0"},
      {"--headless --max-seconds inf" + user, "--max-seconds needs a number of seconds above 0"},
      {"--headless --frames -3" + user, "--frames needs a whole number"},
      {"--headless --seed 1.5" + user, "--seed needs a whole number"},
      {"--jump", "unknown argument --jump"},
      {"--headless --frames 5 --scene-scripts" + user, "--scene-scripts needs a value"},
      {"--headless --frames 5 --scene-scripts '" + (dir.path() / "none.txt").string() + "'" + user,
       "none.txt"},
      {"--headless --frames 5 --screenshot-every 0 '" + dir.path().string() + "'" + user,
       "--screenshot-every needs a number of seconds above 0"},
      {"--headless --frames 5 --screenshot-every 2 '" + (dir.path() / "none").string() + "'" + user,
       "--screenshot-every needs a folder that exists"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const Outcome o = RunShell(std::string(MOXQUEST_BINARY) + " " + c.args);
    EXPECT_NE(o.code, 0);
    EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
  }
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "user" / "moxquest.log"))
      << "a refused command line starts nothing";
}

TEST(AppCommandLine, HelpPrintsTheUsage) {
  for (const char* flag : {"--help", "-h"}) {
    const Outcome o = RunShell(std::string(MOXQUEST_BINARY) + " " + flag);
    EXPECT_EQ(o.code, 0) << flag;
    EXPECT_NE(o.out.find("usage: moxquest"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("save get KEY"), std::string::npos) << o.out;
  }
}

TEST(AppCommandLine, WithoutADisplayOnlyAHeadlessRunStarts) {
  TempDir dir;
  const std::string env = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ";
  const std::string user = " --data-dir '" + dir.path().string() + "'";
  const Outcome windowed = RunShell(env + MOXQUEST_BINARY + " --frames 5" + user);
  EXPECT_EQ(windowed.code, 1);
  EXPECT_NE(windowed.err.find("no display"), std::string::npos) << windowed.err;
  EXPECT_NE(windowed.err.find("--headless"), std::string::npos) << windowed.err;
  EXPECT_EQ(RunShell(env + MOXQUEST_BINARY + " --headless --frames 5" + user).code, 0);
  EXPECT_EQ(RunShell(env + "SDL_VIDEODRIVER=dummy " + MOXQUEST_BINARY + " --frames 5" + user).code, 0)
      << "a driver asked for by name is the player's choice";
}

TEST(AppCheckData, WithoutADataFolderItCreatesNoneOfThePlayersFiles) {
  TempDir home;
  const Outcome o = RunShell("env -u MOXQUEST_DATA_DIR HOME='" + home.path().string() + "' XDG_DATA_HOME='" +
                             (home.path() / "share").string() + "' " + MOXQUEST_BINARY + " --check-data");
  EXPECT_EQ(o.code, 0) << o.err;
  EXPECT_NE(o.err.find("data ok"), std::string::npos) << o.err;
  EXPECT_TRUE(std::filesystem::is_empty(home.path())) << "nothing in the player's home";
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// The game finds its data beside the program; a linked copy of it runs on broken data.
TEST(AppCheckData, EveryErrorFailsItIncludingSettingsTheEngineCannotRun) {
  TempDir dir;
  const auto program = dir.path() / "moxquest";
  std::error_code ec;
  std::filesystem::create_hard_link(MOXQUEST_BINARY, program, ec);
  if (ec) std::filesystem::copy_file(MOXQUEST_BINARY, program);
  std::filesystem::copy(std::filesystem::path(MOX_SOURCE_DATA_DIR), dir.path() / "data",
                        std::filesystem::copy_options::recursive);
  const std::string check =
      program.string() + " --check-data --data-dir '" + (dir.path() / "user").string() + "'";
  ASSERT_EQ(RunShell(check).code, 0) << RunShell(check).err;

  struct Case {
    const char* file;
    std::function<std::string(std::string)> change;
    const char* error;
  };
  const Case cases[] = {
      {"build_settings.json", [](std::string) { return std::string(R"({"storePageLink": 5})"); },
       "build_settings.json: /storePageLink"},
      {"project.json",
       [](std::string text) { return Replaced(text, "\"fixedStep\": 0.02", "\"fixedStep\": 1e-9"); },
       "/fixedStep"},
      {"project.json",
       [](std::string text) {
         return Replaced(text, "\"maxStepsPerFrame\": 8", "\"maxStepsPerFrame\": 1000000000");
       },
       "/maxStepsPerFrame"},
      {"palette.txt", [](std::string text) { return text + "\n@ #zzzzzz bad\n"; }, "palette.txt: line"},
      // No scene plays it: only the check reads it.
      {"sounds/unused.sfx.json", [](std::string) { return std::string(R"({"notes": [)"); },
       "sounds/unused.sfx.json: malformed JSON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    const auto file = dir.path() / "data" / c.file;
    const std::string original = Text(file);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.change(original);
    const Outcome o = RunShell(check);
    if (original.empty())
      std::filesystem::remove(file);
    else
      std::ofstream(file, std::ios::binary | std::ios::trunc) << original;
    EXPECT_EQ(o.code, 1);
    EXPECT_NE(o.err.find(c.error), std::string::npos) << o.err;
    EXPECT_EQ(o.err.find("data ok"), std::string::npos) << o.err;
  }
}

TEST(FirstScene, ShowsEveryTextItHolds) {
  testing::TestGame game;
  ASSERT_TRUE(game.LoadScene(game.engine().Project().firstScene));
  game.RunFrames(60);
  Window& window = *game.engine().System<Window>();
  int texts = 0;
  for (Entity* e : game.engine().AllEntities()) {
    const UiText* text = e->Component<UiText>();
    if (!text || text->text.empty() || !e->ActiveInHierarchy()) continue;
    ++texts;
    const ScreenRect r = e->Component<UiRect>()->Screen();
    int inked = 0;
    // Every pixel: the first scene starts a fresh store at 800 x 600, where the letters are small.
    for (float y = r.y + 0.5f; y < r.y + r.h; y += 1)
      for (float x = r.x + 0.5f; x < r.x + r.w; x += 1) {
        auto c = window.ReadPixel({x, y});
        if (c && std::abs(c->R8() - text->colour.R8()) < 40 && std::abs(c->G8() - text->colour.G8()) < 40 &&
            std::abs(c->B8() - text->colour.B8()) < 40)
          ++inked;
      }
    EXPECT_GT(inked, 40) << "\"" << text->text << "\" is not visible";
  }
  EXPECT_GT(texts, 0) << "the first scene has a title";
}

// Pads that SDL's own database does not know are added by the player's own mapping file.
TEST(AppRun, GamePadMappingsInThePlayersFolderAreReadAtStartUp) {
  TempDir dir;
  dir.Write("user/gamecontrollerdb.txt",
            "# a pad of the player's\n"
            "03000000341200007856000000000000,Workshop Pad,a:b0,b:b1,x:b2,y:b3,leftx:a0,lefty:a1,"
            "platform:Linux,\n");
  ASSERT_EQ(
      RunMoxquest("--headless --frames 2 --data-dir '" + (dir.path() / "user").string() + "' 2>/dev/null"),
      0);
  std::ifstream log(dir.path() / "user" / "moxquest.log");
  const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("game pad mappings read from"), std::string::npos) << text;
  EXPECT_NE(text.find("gamecontrollerdb.txt: 1"), std::string::npos) << text;
}

}  // namespace
}  // namespace mox
