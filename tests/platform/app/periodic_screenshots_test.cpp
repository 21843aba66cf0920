// Screenshots every so many seconds of game time: one for each period, each a picture, named so that they
// sort in the order taken and say the scene they show.
#include "platform/app/periodic_screenshots.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "harness/test_game.h"
#include "platform/render/draw_system.h"

namespace mox {
namespace {

using testing::TempDir;
using testing::TestGame;

std::vector<std::string> SortedNames(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& f : std::filesystem::directory_iterator(folder)) names.push_back(f.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(PeriodicScreenshots, EachPeriodGivesOnePictureNamedInOrderByTheSceneItShows) {
  TempDir shots;
  TestGame game;
  auto& engine = game.engine();
  PeriodicScreenshots every(shots.path(), 0.5);
  auto run = [&](double seconds) {
    const double end = engine.GetTime().unscaledTime + seconds - 1e-9;
    while (engine.GetTime().unscaledTime < end) {
      every.BeforeFrame(engine, 1.0 / 60.0);
      engine.RunFrame(1.0f / 60.0f);
    }
  };
  ASSERT_TRUE(game.LoadSceneJson(R"({"entities": []})", "Meadow"));
  run(1.25);
  ASSERT_TRUE(game.LoadSceneJson(R"({"entities": []})", "Cave/2"));
  run(1.25);
  engine.System<DrawSystem>()->FinishCaptures();
  EXPECT_EQ(every.Taken(), 5);
  const std::vector<std::string> expected = {"000001-Meadow.png", "000002-Meadow.png", "000003-Cave_2.png",
                                             "000004-Cave_2.png", "000005-Cave_2.png"};
  ASSERT_EQ(SortedNames(shots.path()), expected);
  for (const auto& name : expected) {
    SDL_Surface* image = IMG_Load((shots.path() / name).string().c_str());
    EXPECT_NE(image, nullptr) << name << ": " << IMG_GetError();
    SDL_FreeSurface(image);
  }
}

// A windowed run with a frame time plays frames of exactly that length however fast the machine is, so
// 20 frames of 0.05 s are one second of game time: two shots at one every half second.
TEST(PeriodicScreenshots, AWindowedRunWithAFrameTimeShootsByGameTimeNotRealTime) {
  TempDir dir;
  const std::string command = "env SDL_VIDEODRIVER=dummy " + std::string(MOXQUEST_BINARY) +
                              " --frames 20 --frame-time 0.05 --screenshot-every 0.5 '" +
                              dir.path().string() + "' --data-dir '" + (dir.path() / "user").string() +
                              "' 2>/dev/null";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
  std::vector<std::string> shots;
  for (const auto& name : SortedNames(dir.path()))
    if (name.ends_with(".png")) shots.push_back(name.substr(0, 7));
  EXPECT_EQ(shots, (std::vector<std::string>{"000001-", "000002-"}));
}

}  // namespace
}  // namespace mox
