#include "platform/services/vibrator.h"

#include <gtest/gtest.h>

namespace mox {
namespace {

TEST(Vibrator, ThePcFormOnlyLogsEachRequest) {
  Log log;
  log.SetStderr(false);
  log.StartCapture();
  auto vibrator = Vibrator::ForThisPlatform(log);
  vibrator->Vibrate(500);
  vibrator->VibrateDefault();
  EXPECT_EQ(log.Captured().size(), 2u);
  EXPECT_TRUE(log.Contains("vibrate 500 ms"));
  EXPECT_TRUE(log.Contains("default vibration"));
}

}  // namespace
}  // namespace mox
