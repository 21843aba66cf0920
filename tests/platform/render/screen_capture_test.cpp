#include "platform/render/screen_capture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <thread>

#include "harness/test_game.h"
#include "platform/render/draw_system.h"
#include "platform/render/window.h"

namespace mox {
namespace {

using testing::TestGame;

struct ScreenCaptureTest : ::testing::Test {
  TestGame game;
  void SetUp() override {
    ASSERT_TRUE(
        game.LoadSceneJson(R"({"entities": [{"name": "Bar", "rect": {"anchor": [0, 0], "pivot": [0, 0],
      "size": [200, 100]}, "image": {"colour": "scarf"}}]})"));
    game.RunFrames(1);
  }
  // Runs the frame that takes the requested captures and waits for their files.
  void Take() {
    game.RunFrames(1);
    game.engine().System<DrawSystem>()->FinishCaptures();
  }
  std::vector<std::filesystem::path> Pngs(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> out;
    for (auto& f : std::filesystem::recursive_directory_iterator(folder))
      if (f.path().extension() == ".png") out.push_back(f.path());
    return out;
  }
};

TEST_F(ScreenCaptureTest, ACaptureIsAPngOfTheWholeScreenInThePlayersFolder) {
  const std::string name = "ScreenShot2019-05-04 13.07.09.png";
  ASSERT_TRUE(CaptureScreen(game.engine(), name));
  Take();
  const Window& window = *game.engine().System<Window>();
  SDL_Surface* png = IMG_Load((game.userData() / name).string().c_str());
  ASSERT_NE(png, nullptr) << IMG_GetError();
  EXPECT_EQ(png->w, window.Width());
  EXPECT_EQ(png->h, window.Height());
  EXPECT_EQ(png->w, 1280) << "the game's screen";
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(png);
  const auto* px = static_cast<const uint32_t*>(argb->pixels);
  const Colour bar = window.ReadPixel({10, 10}).value_or(Colour{});
  EXPECT_EQ(px[size_t(argb->h - 11) * size_t(argb->pitch / 4) + 10] & 0xffffff,
            uint32_t(bar.R8()) << 16 | uint32_t(bar.G8()) << 8 | bar.B8())
      << "the capture is not the drawn frame";
  SDL_FreeSurface(argb);
}

TEST_F(ScreenCaptureTest, TheCallerHearsOnTheMainThreadOnceTheFileIsWritten) {
  std::vector<std::pair<bool, std::filesystem::path>> heard;
  const auto mainThread = std::this_thread::get_id();
  bool elsewhere = false;
  ASSERT_TRUE(CaptureScreen(game.engine(), "shot.png", [&](bool written, const std::filesystem::path& file) {
    elsewhere = elsewhere || std::this_thread::get_id() != mainThread;
    heard.emplace_back(written, file);
    EXPECT_TRUE(std::filesystem::exists(file)) << "heard before the file was there";
  }));
  EXPECT_TRUE(heard.empty()) << "told before the frame was drawn";
  Take();
  EXPECT_TRUE(heard.empty()) << "told outside the main thread's frame";
  game.RunFrames(1);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_TRUE(heard[0].first);
  EXPECT_EQ(heard[0].second, game.userData() / "shot.png");
  EXPECT_FALSE(elsewhere);
}

TEST_F(ScreenCaptureTest, AFileThatCannotBeWrittenIsReportedAsNotWritten) {
  // A folder in the way: no user can write a file over it.
  std::filesystem::create_directory(game.userData() / "shot.png");
  std::vector<bool> heard;
  ASSERT_TRUE(CaptureScreen(game.engine(), "shot.png",
                            [&](bool written, const std::filesystem::path&) { heard.push_back(written); }));
  Take();
  game.RunFrames(1);
  EXPECT_EQ(heard, std::vector<bool>{false});
}

TEST_F(ScreenCaptureTest, NamesThatWouldLeaveThePlayersFolderAreRefused) {
  const auto outside = game.userData().parent_path();
  const std::string absolute =
      (outside / ("moxcapture-" + game.userData().filename().string() + ".png")).string();
  const std::string names[] = {"",
                               ".",
                               "..",
                               "../escape.png",
                               "sub/shot.png",
                               "sub\\shot.png",
                               absolute,
                               "C:shot.png",
                               std::string("shot\0.png", 9)};
  bool heard = false;
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(
        CaptureScreen(game.engine(), name, [&](bool, const std::filesystem::path&) { heard = true; }));
  }
  Take();
  game.RunFrames(1);
  EXPECT_FALSE(heard) << "a refused capture is never reported as taken";
  EXPECT_TRUE(Pngs(game.userData()).empty());
  EXPECT_FALSE(std::filesystem::exists(outside / "escape.png"));
  EXPECT_FALSE(std::filesystem::exists(absolute));
  EXPECT_TRUE(game.log().Contains("screen capture refused"));
}

}  // namespace
}  // namespace mox
