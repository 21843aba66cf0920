#include <gtest/gtest.h>

#include "harness/local_time.h"
#include "platform/render/screen_capture.h"
#include "share/share_texts.h"

namespace {

constexpr auto At = mox::testing::LocalTimeAt;

TEST(ScreenshotName, IsTheLocalDateAndTimeWithOneSpaceAndDotsBetweenTheTimesParts) {
  EXPECT_EQ(share_texts::ScreenshotFileName(At(2019, 5, 4, 13, 7, 9)), "ScreenShot2019-05-04 13.07.09.png");
  EXPECT_EQ(share_texts::ScreenshotFileName(At(2031, 12, 31, 0, 0, 0)), "ScreenShot2031-12-31 00.00.00.png");
}

TEST(ScreenshotName, StaysInThePlayersFolder) {
  EXPECT_TRUE(mox::IsPlainFileName(share_texts::ScreenshotFileName(At(2019, 5, 4, 23, 59, 59))))
      << "no colon between the time's parts: it would name a drive on Windows";
}

}  // namespace
