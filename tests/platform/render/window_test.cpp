#include "platform/render/window.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "platform/render/screen_fixture.h"

namespace mox {
namespace {

struct Screen : testing::ScreenFixture {
  Screen() {
    data.Write("sprites/Square.txt", "size 1 1\nppu 1\npivot 0 0\nframe white\nw\n");
    Boot();
  }
};

TEST_F(Screen, ResolutionChangesResizeTheSurfaceThatIsDrawnAndSettingsReadBack) {
  EXPECT_EQ(window().Width(), 320);
  EXPECT_EQ(window().CurrentResolution(), (Resolution{320, 180}));
  window().SetResolution(800, 600, true);
  window().SetVSyncCount(0);
  window().SetTargetFrameRate(30);
  EXPECT_EQ(window().Width(), 800);
  EXPECT_EQ(window().Height(), 600);
  EXPECT_TRUE(window().FullScreen());
  EXPECT_EQ(window().VSyncCount(), 0);
  EXPECT_EQ(window().TargetFrameRate(), 30);
  ASSERT_TRUE(game->LoadSceneJson(R"({"entities": [
    {"name": "Main Camera", "tag": "MainCamera", "camera": {"orthographicSize": 5.625}},
    {"name": "S", "sprite": "Square:white"}]})"));
  game->RunFrames(1);
  // A 16:9 camera on a 4:3 screen: 800 x 450 in the middle, 75 pixels of clear colour above and below.
  EXPECT_EQ(Pixel({400.5f + 20, 300.5f + 20}), "255,255,255") << "world (0, 0) at the screen's centre";
  EXPECT_EQ(Pixel({400, 40}), "0,0,0") << "below the view";
  EXPECT_EQ(Pixel({799.5f, 599.5f}), "0,0,0");
  EXPECT_EQ(Pixel({800.5f, 10}), "outside");
}

TEST_F(Screen, CaptureWritesThePngOfTheDrawnFrameIntoThePlayersFolder) {
  ASSERT_TRUE(game->LoadSceneJson(R"({"entities": [{"name": "Bar", "rect": {"anchor": [0, 0], "pivot": [0, 0],
    "size": [100, 50]}, "image": {"colour": "red"}}]})"));
  game->RunFrames(1);
  draw().CaptureScreenshot("ScreenShot2019-05-04 13.07.09.png");
  game->RunFrames(1);
  draw().FinishCaptures();
  const auto file = game->userData() / "ScreenShot2019-05-04 13.07.09.png";
  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  EXPECT_EQ(s->w, 320);
  const auto* px = static_cast<const uint32_t*>(s->pixels);
  EXPECT_EQ(px[size_t(179) * size_t(s->pitch / 4) + 10] & 0xffffff, 0xff0000u)
      << "the bar at the bottom-left";
  EXPECT_EQ(px[10] & 0xffffff, 0u) << "the clear colour at the top";
  SDL_FreeSurface(s);
}

}  // namespace
}  // namespace mox

namespace mox {
namespace {

struct NearestCase {
  const char* name;
  Resolution want;
  bool fullScreen;
  Resolution shown;
};

class Nearest : public ::testing::TestWithParam<NearestCase> {};

TEST_P(Nearest, ShowsWhatTheDisplayCanAndOtherwiseTheNearestSizeItCan) {
  const DisplayModes monitor{{1920, 1080}, {{800, 600}, {1280, 720}, {1680, 1050}, {1920, 1080}}, false};
  const NearestCase c = GetParam();
  EXPECT_EQ(NearestShowable(c.want, c.fullScreen, monitor), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Monitor, Nearest,
    ::testing::Values(
        NearestCase{"AWindowThatFitsKeepsItsSize", {960, 540}, false, {960, 540}},
        NearestCase{"AWindowAsBigAsTheDesktopFits", {1920, 1080}, false, {1920, 1080}},
        NearestCase{"AWindowTooWideBecomesTheNearestThatFits", {2560, 1080}, false, {1920, 1080}},
        NearestCase{"AWindowTooTallBecomesTheNearestThatFits", {1680, 1200}, false, {1680, 1050}},
        NearestCase{"AFullScreenModeTheMonitorHasIsKept", {1280, 720}, true, {1280, 720}},
        NearestCase{"AFullScreenSizeWithoutAModeTakesTheNearestMode", {960, 540}, true, {800, 600}},
        NearestCase{"TooLargeForFullScreenTakesTheLargestMode", {2560, 1080}, true, {1920, 1080}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Nearest, AMonitorWithoutAModeListShowsOnlyItsDesktopSizeFullScreen) {
  const DisplayModes desktopOnly{{1366, 768}, {}, false};
  EXPECT_EQ(NearestShowable({800, 600}, true, desktopOnly), (Resolution{1366, 768}));
  EXPECT_EQ(NearestShowable({800, 600}, false, desktopOnly), (Resolution{800, 600}));
  EXPECT_EQ(NearestShowable({4000, 3000}, false, {{1, 1}, {}, true}), (Resolution{4000, 3000}))
      << "an offscreen surface shows any size";
}

TEST_F(Screen, HeadlessTheDisplayIsTheOpenedSizeAndAStandInLimitsWhatIsShownWithALogLine) {
  window().SetResolution(2560, 1080, false);
  EXPECT_EQ(window().Width(), 2560) << "an offscreen surface of any size";
  EXPECT_EQ(window().CurrentResolution(), (Resolution{320, 180})) << "the display is the size it opened at";
  window().SetDisplayStandIn({{1024, 768}, {{640, 480}, {1024, 768}}, false});
  game->log().StartCapture();
  window().SetResolution(1280, 720, true);
  EXPECT_EQ(window().Width(), 1024);
  EXPECT_EQ(window().Height(), 768);
  EXPECT_TRUE(window().FullScreen());
  EXPECT_TRUE(game->log().Contains("1280 x 720 full screen cannot be shown here; using 1024 x 768"));
  window().SetResolution(640, 480, false);
  EXPECT_EQ(game->log().Captured().size(), 1u) << "a size it can show is not logged";
}

// The world drawn at 4 pixels per unit onto a screen 4 times that size: every picture on one 4-pixel grid.
struct WorldGrid : testing::ScreenFixture {
  void BootWith(int pixelsPerUnit) {
    data.Write("project.json", R"({"firstScene": "A", "tags": ["MainCamera"], "layers": {"Default": 0},
      "display": {"width": 320, "height": 180, "clearColour": "black", "pixelsPerUnit": )" +
                                   std::to_string(pixelsPerUnit) + R"(}})");
    data.Write("sprites/Block.txt", "size 4 4\nppu 4\npivot 0 0\nframe white\nwwww\nwwww\nwwww\nwwww\n");
    Boot();
    // A 20 x 11.25 unit view: 80 x 45 pixels of the world, 16 screen pixels a unit.
    ASSERT_TRUE(game->LoadSceneJson(R"({"entities": [
      {"name": "Main Camera", "tag": "MainCamera", "position": [10, 5.625], "camera": {"orthographicSize": 5.625}},
      {"name": "B", "position": [0.3, 0], "sprite": "Block:white"}]})"));
    game->RunFrames(1);
  }
};

TEST_F(WorldGrid, APictureOffTheGridSnapsToTheWorldsPixelsAndIsScaledWhole) {
  BootWith(4);
  // 0.3 units is 1.2 world pixels: drawn from world pixel 1, screen pixel 4 (straight onto the screen it
  // would start at 4.8, pixel 5).
  EXPECT_EQ(Pixel({4.5f, 8}), "255,255,255");
  EXPECT_EQ(Pixel({3.5f, 8}), "0,0,0");
  EXPECT_EQ(Pixel({19.5f, 8}), "255,255,255") << "a whole unit: 16 screen pixels";
  EXPECT_EQ(Pixel({20.5f, 8}), "0,0,0");
}

TEST_F(WorldGrid, WithoutAWorldPixelSizeThePictureGoesStraightOntoTheScreen) {
  BootWith(0);
  EXPECT_EQ(Pixel({4.5f, 8}), "0,0,0");
  EXPECT_EQ(Pixel({5.5f, 8}), "255,255,255");
}

}  // namespace
}  // namespace mox
