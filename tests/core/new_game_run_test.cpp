#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "harness/test_game.h"

namespace {

using mox::testing::TempDir;

std::string RunAndRead(const std::string& args, int& exitCode) {
  std::string out;
  FILE* pipe = popen((std::string(MOXQUEST_BINARY) + " " + args + " 2>/dev/null").c_str(), "r");
  if (!pipe) return out;
  std::array<char, 4096> buffer;
  while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
  const int status = pclose(pipe);
  // A child ended by a signal has no exit code and gives -1, so it cannot pass for a 0.
  exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

// The whole way a player takes: start-up, the title, Story, Normal; then the backup command shows the run.
TEST(NewGameRun, AScriptedNormalGameFromTheTitleSetsUpTheRunInTheSave) {
  TempDir dir;
  dir.Write("new_game.txt",
            "# start-up reaches the title after about 6.4 s\n"
            "7.5 click Story\n"
            "+0.5 click Normal\n"
            "+0.5 quit\n");
  const std::string data = " --data-dir '" + dir.path().string() + "'";
  int code = -1;
  RunAndRead("--headless --max-seconds 15 --script '" + (dir.path() / "new_game.txt").string() + "'" + data,
             code);
  ASSERT_EQ(code, 0);
  const auto dump = nlohmann::json::parse(RunAndRead("save dump" + data, code), nullptr, false);
  ASSERT_EQ(code, 0);
  ASSERT_TRUE(dump.is_object());
  for (auto [key, value] :
       std::vector<std::pair<std::string, int>>{{"LEVEL", 1}, {"Coin", 30}, {"Score", 0}, {"miss", 0}}) {
    ASSERT_TRUE(dump.contains(key)) << key << " in " << dump.dump();
    EXPECT_EQ(dump[key]["type"], "int") << key;
    EXPECT_EQ(dump[key]["value"], value) << key;
  }
}

}  // namespace
