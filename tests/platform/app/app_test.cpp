#include "platform/app/app.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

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
