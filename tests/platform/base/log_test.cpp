#include "platform/base/log.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/game_behaviours.h"
#include "harness/test_game.h"
#include "platform/app/engine_systems.h"
#include "platform/base/data_paths.h"
#include "platform/engine/engine.h"

namespace mox {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

std::string Text(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

uintmax_t SizeOr0(const fs::path& file) {
  std::error_code ec;
  const uintmax_t size = fs::file_size(file, ec);
  return ec ? 0 : size;
}

TEST(LogFile, PastItsCapTheFileTurnsIntoTheOlderOneAndNeitherGrowsPastTheCap) {
  TempDir dir;
  const fs::path file = dir.path() / "moxquest.log";
  constexpr uint64_t kCap = 4096;
  Log log;
  log.SetStderr(false);
  log.OpenFile(file, kCap);
  for (int n = 0; n < 2000; ++n) {
    log.Info("line " + std::to_string(n));
    ASSERT_LE(SizeOr0(file), kCap) << n;
    ASSERT_LE(SizeOr0(file.string() + ".1"), kCap) << n;
  }
  // The newest lines are in the file, the ones just before them in the older file, nothing older kept.
  EXPECT_NE(Text(file).find("line 1999\n"), std::string::npos);
  EXPECT_NE(Text(file.string() + ".1").find("line "), std::string::npos);
  EXPECT_EQ((Text(file.string() + ".1") + Text(file)).find("line 0\n"), std::string::npos);
  size_t files = 0;
  for (const auto& entry : fs::directory_iterator(dir.path()))
    files += entry.path().filename().string().starts_with("moxquest.log");
  EXPECT_EQ(files, 2u);
}

TEST(LogFile, AFileAlreadyPastItsCapIsTurnedOverOnTheFirstLine) {
  TempDir dir;
  const fs::path file = dir.path() / "moxquest.log";
  std::ofstream(file) << std::string(10000, 'x') << '\n';
  Log log;
  log.SetStderr(false);
  log.OpenFile(file, 4096);
  log.Info("fresh");
  EXPECT_EQ(Text(file), "fresh\n");
  EXPECT_EQ(SizeOr0(file.string() + ".1"), 10001u);
}

TEST(LogFile, EveryLineIsInTheFileWhenAKillEndsTheProcess) {
  TempDir dir;
  const fs::path file = dir.path() / "moxquest.log";
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Log log;
    log.SetStderr(false);
    log.OpenFile(file);
    for (int n = 0; n < 480; ++n) log.Trace("Continue = L" + std::to_string(n));
    log.Info("last words");
    raise(SIGKILL);
    _exit(3);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  const std::string text = Text(file);
  EXPECT_NE(text.find("Continue = L0\n"), std::string::npos);
  EXPECT_NE(text.find("Continue = L479\n"), std::string::npos);
  EXPECT_TRUE(text.ends_with("last words\n")) << text.substr(text.size() > 80 ? text.size() - 80 : 0);
}

// The game's per-frame line, at the rate of a 10-minute headless run: a small cap shows the same bound a
// full run would meet at 1 MiB.
TEST(LogFile, TenMinutesOfFramesStayUnderTheCap) {
  TempDir user;
  constexpr uint64_t kCap = 16 * 1024;
  EngineOptions options;
  options.gameData = FindGameData();
  options.userData = user.path();
  options.logCapBytes = kCap;
  options.logToStderr = false;
  options.seeded = true;
  Engine engine(options, RegisterGameBehaviours);
  InstallSystems(engine, SystemOptions{true});
  engine.Registry().ResetSharedState();
  ASSERT_TRUE(engine.LoadSceneNow(engine.Project().firstScene));
  // Ten minutes at 60 frames a second, run at a quarter of a second a frame: the same 36,000 lines'
  // worth of frames would take too long, so each frame's line is also written 150 times.
  const fs::path file = user.path() / "moxquest.log";
  for (int frame = 0; frame < 240; ++frame) {
    engine.RunFrame(0.25f);
    for (int line = 0; line < 150; ++line) engine.GetLog().Trace("Continue = L11");
    ASSERT_LE(SizeOr0(file), kCap) << frame;
    ASSERT_LE(SizeOr0(file.string() + ".1"), kCap) << frame;
  }
  EXPECT_NE(Text(file).find("Continue = "), std::string::npos) << "the game's own per-frame line is kept";
}

int RunQuiet(const std::string& args, std::string& stderrText) {
  TempDir out;
  const fs::path err = out.path() / "stderr.txt";
  const int status = std::system(
      (std::string(MOXQUEST_BINARY) + " " + args + " >/dev/null 2>'" + err.string() + "'").c_str());
  stderrText = Text(err);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(LogFile, PerFrameLinesGoToTheFileAndToTheTerminalOnlyWhenVerbose) {
  TempDir user;
  const std::string data = " --data-dir '" + user.path().string() + "'";
  std::string quiet, verbose;
  auto count = [](const std::string& text) {
    size_t n = 0;
    for (size_t at = text.find("Continue = L11"); at != std::string::npos;
         at = text.find("Continue = L11", at + 1))
      ++n;
    return n;
  };
  ASSERT_EQ(RunQuiet("--headless --frames 30" + data, quiet), 0);
  // The recorder names the continue point once when it starts, and then every frame.
  EXPECT_EQ(count(quiet), 1u) << quiet;
  EXPECT_NE(quiet.find("LEVEL = "), std::string::npos) << "lines written once still show";
  EXPECT_GE(count(Text(user.path() / "moxquest.log")), 30u);
  ASSERT_EQ(RunQuiet("--headless --frames 30 --verbose" + data, verbose), 0);
  EXPECT_GE(count(verbose), 30u) << verbose;
}

}  // namespace
}  // namespace mox
