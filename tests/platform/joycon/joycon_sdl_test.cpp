#include "platform/joycon/joycon_sdl.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace mox {
namespace {

// The scan must pick out exactly the Joy-Cons among whatever SDL sees (on a machine without any: nothing).
TEST(SdlJoycons, ScanFindsExactlyTheJoyconsSdlReports) {
  Log log;
  log.SetStderr(false);
  log.StartCapture();
  auto devices = ScanSdlJoycons(log);
  if (log.Contains("could not start")) GTEST_SKIP() << "SDL's game controllers do not start here";

  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0);
  size_t left = 0, right = 0;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (SDL_JoystickGetDeviceVendor(i) != 0x057E) continue;
    left += SDL_JoystickGetDeviceProduct(i) == 0x2006;
    right += SDL_JoystickGetDeviceProduct(i) == 0x2007;
  }
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  ASSERT_EQ(devices.size(), left + right);
  size_t leftFound = 0;
  for (auto& d : devices) leftFound += d->IsLeft();
  EXPECT_EQ(leftFound, left);
  for (auto& d : devices) d->Close();
}

TEST(SdlJoycons, HintsKeepALoneRightJoyconItsOwnController) {
  SetSdlJoyconHints();
  EXPECT_TRUE(SDL_GetHintBoolean(SDL_HINT_JOYSTICK_HIDAPI_JOY_CONS, SDL_FALSE));
  EXPECT_FALSE(SDL_GetHintBoolean(SDL_HINT_JOYSTICK_HIDAPI_COMBINE_JOY_CONS, SDL_TRUE));
  EXPECT_FALSE(SDL_GetHintBoolean(SDL_HINT_JOYSTICK_HIDAPI_VERTICAL_JOY_CONS, SDL_TRUE));
}

}  // namespace
}  // namespace mox
