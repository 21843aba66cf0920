#include "server/store/iso_date.h"

#include <gtest/gtest.h>

namespace mox::store {
namespace {

// The date one millisecond before 1970 is -1, so days and times must be rounded down, not towards
// zero.
TEST(IsoDateTest, DatesSurviveTheRoundTripAcrossEpochsLeapDaysAndTheYearBounds) {
  const struct {
    const char* iso;
    std::int64_t ms;
  } cases[] = {
      {"1970-01-01T00:00:00.000Z", 0},
      {"1969-12-31T23:59:59.999Z", -1},
      {"2019-05-03T14:37:07.250Z", 1556894227250},
      {"2024-02-29T12:00:00.001Z", 1709208000001},
      {"2000-03-01T00:00:00.000Z", 951868800000},
      {"0000-01-01T00:00:00.000Z", kEarliestDateMs},
      {"9999-12-31T23:59:59.999Z", kLatestDateMs},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(format_iso_date(Date{c.ms}), c.iso);
    const auto parsed = parse_iso_date(c.iso);
    ASSERT_TRUE(parsed) << c.iso;
    EXPECT_EQ(parsed->ms, c.ms) << c.iso;
  }
}

// Covers dates missing from the calendar, such as 29 February 1900 (divisible by 100 but not 400),
// and wrong layouts.
TEST(IsoDateTest, AnythingButAUtcDateWithMillisecondsIsRefused) {
  for (const char* text : {"2019-02-29T00:00:00.000Z", "1900-02-29T00:00:00.000Z", "2019-13-01T00:00:00.000Z",
                           "2019-04-31T00:00:00.000Z", "2019-01-01T24:00:00.000Z", "2019-01-01T00:60:00.000Z",
                           "2019-01-01T00:00:00Z", "2019-01-01T00:00:00.000", "2019-01-01 00:00:00.000Z",
                           "2019-01-01T00:00:00.000+09", "+019-01-01T00:00:00.000Z", ""}) {
    EXPECT_FALSE(parse_iso_date(text)) << text;
  }
}

}  // namespace
}  // namespace mox::store
