#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "server/store/record_store.h"

namespace mox::store {

// Dates on the wire: "YYYY-MM-DDTHH:MM:SS.mmmZ", UTC, years 0000 to 9999.
std::string format_iso_date(Date date);
// Accepts exactly that form with a real calendar date; anything else is nullopt.
std::optional<Date> parse_iso_date(std::string_view text);

inline constexpr std::int64_t kEarliestDateMs = -62167219200000;  // 0000-01-01T00:00:00.000Z
inline constexpr std::int64_t kLatestDateMs = 253402300799999;    // 9999-12-31T23:59:59.999Z

Date now();

}  // namespace mox::store
