#include <gtest/gtest.h>

#include "platform/render/screen_capture.h"
#include "share/share_texts.h"

namespace {

std::tm At(int year, int month, int day, int hour, int minute, int second) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  return t;
}

TEST(ScreenshotName, IsTheLocalDateAndTimeWithOneSpaceAndDotsBetweenTheTimesParts) {
  EXPECT_EQ(share_texts::ScreenshotFileName(At(2019, 5, 4, 13, 7, 9)), "ScreenShot2019-05-04 13.07.09.png");
  EXPECT_EQ(share_texts::ScreenshotFileName(At(2031, 12, 31, 0, 0, 0)), "ScreenShot2031-12-31 00.00.00.png");
}

TEST(ScreenshotName, StaysInThePlayersFolder) {
  EXPECT_TRUE(mox::IsPlainFileName(share_texts::ScreenshotFileName(At(2019, 5, 4, 23, 59, 59))))
      << "no colon between the time's parts: it would name a drive on Windows";
}

}  // namespace
