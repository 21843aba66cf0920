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
