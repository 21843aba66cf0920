// The colour blocks of the game's data, drawn: a block in its passable phase must still read against the
// darkest ground it is laid over.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "harness/colour_contrast.h"
#include "harness/test_game.h"
#include "platform/render/draw_system.h"

namespace {

using mox::testing::TestGame;

// One block filling half the view's height, over a black pit.
std::string BlockOverAPit(const std::string& block) {
  return R"({"entities": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0], "camera": {"orthographicSize": 1}},
    {"name": "Pit", "scale": [400, 400], "sprite": {"sprite": "Solid:white", "layer": "Background",
     "colour": "black"}},
    {"template": ")" +
         block + R"(", "name": "Block", "position": [0, 0]}]})";
}

// The strongest contrast between the pit (the picture's corner) and any pixel of the block.
float BlockContrast(const std::string& png) {
  SDL_Surface* loaded = IMG_Load(png.c_str());
  EXPECT_NE(loaded, nullptr) << IMG_GetError();
  if (!loaded) return 0;
  SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  auto pixel = [&](int x, int y) {
    return static_cast<const uint8_t*>(image->pixels) + y * image->pitch + x * 4;
  };
  auto colour = [&](int x, int y) {
    const uint8_t* p = pixel(x, y);
    return mox::Colour::FromBytes(p[0], p[1], p[2]);
  };
  const mox::Colour pit = colour(0, 0);
  const int half = image->h / 4;  // the block is half the view high, square
  float best = 1;
  for (int y = image->h / 2 - half; y < image->h / 2 + half; ++y)
    for (int x = image->w / 2 - half; x < image->w / 2 + half; ++x)
      best = std::max(best, mox::testing::Contrast(colour(x, y), pit));
  SDL_FreeSurface(image);
  return best;
}

struct Ghost {
  const char* block;
  double seconds;  // until it is a ghost: red starts as one, blue turns after its first phase
};

// The ghost is the solid picture at a fifth of its strength: over a black pit it once came out as a smudge
// a first-time player took for more darkness.
TEST(ColourBlock, AGhostBlockFadesIntoTheDarkOfAPit) {
  for (const Ghost g : {Ghost{"ColourBlockRed", 0.1}, Ghost{"ColourBlockBlue", 10.1}}) {
    SCOPED_TRACE(g.block);
    TestGame game;
    ASSERT_TRUE(game.LoadSceneJson(BlockOverAPit(g.block)));
    game.RunSeconds(g.seconds);
    ASSERT_EQ(game.Find("Block").LayerName(), "UI") << "passable";
    const auto file = game.userData() / "ghost.png";
    game.engine().System<mox::DrawSystem>()->CaptureScreenshot(file);
    game.RunFrames(1);
    game.engine().System<mox::DrawSystem>()->FinishCaptures();
    EXPECT_GE(BlockContrast(file.string()), 3.0f);
  }
}

}  // namespace
