#include "platform/services/clipboard.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace mox {
namespace {

struct ClipboardTest : ::testing::Test {
  Log log;
  void SetUp() override {
    log.SetStderr(false);
    log.StartCapture();
  }
};

TEST_F(ClipboardTest, WithoutVideoNothingIsCopiedAndTheLogSaysSo) {
  if (SDL_WasInit(SDL_INIT_VIDEO)) GTEST_SKIP() << "SDL's video is already running in this process";
  EXPECT_FALSE(Clipboard::ForThisPlatform(log)->SetText("course"));
  EXPECT_TRUE(log.Contains("clipboard: SDL's video is not running"));
}

TEST_F(ClipboardTest, TextArrivesOnTheClipboardWhileVideoRuns) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    GTEST_SKIP() << "no video driver works here: " << SDL_GetError();
  const std::string text = "0000ab\tコース https://x.example/?id=1";
  EXPECT_TRUE(Clipboard::ForThisPlatform(log)->SetText(text));
  char* back = SDL_GetClipboardText();
  EXPECT_EQ(std::string(back ? back : ""), text);
  SDL_free(back);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace mox
