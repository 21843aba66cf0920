#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <shared_mutex>
#include <string>
#include <unordered_map>

#include "server/store/sql_connection.h"

namespace mox::store {

// Where recent deep pages of each query begin, so that a page far down an order is read from its
// first record on instead of by stepping over every record before it. A start is the (order value,
// objectId) of the record at a skip count. It holds while the query's write stamp (bumped by every
// write through this store that can move records in that order) is unchanged; its age bounds how
// long writes by other processes go unseen. When a start ages out, one caller is sent to look it up
// again while the others keep using it, so that only one request pays for the lookup. Thread-safe.
class PageStarts {
 public:
  struct Start {
    SqlCell order_value;  // monostate for a query without an order field
    std::string object_id;
  };
  struct Found {
    std::int64_t skip = 0;
    Start start;
  };

  explicit PageStarts(std::chrono::milliseconds lifetime) : lifetime_(lifetime) {}

  // The start to read the page at `skip` from: the one with the largest skip count not above it,
  // unless the caller is chosen to renew that start, in which case the best younger one (or none:
  // read from the top).
  std::optional<Found> nearest(const std::string& query_key, std::int64_t skip, std::uint64_t stamp) const;
  void remember(const std::string& query_key, std::int64_t skip, Start start, std::uint64_t stamp);

 private:
  using Clock = std::chrono::steady_clock;
  struct Entry {
    Start start;
    std::uint64_t stamp = 0;
    Clock::time_point at;
    // When a caller was sent to renew this start (in steady-clock ticks; 0 = nobody).
    mutable std::atomic<Clock::rep> renewal{0};
  };

  std::chrono::milliseconds lifetime_;
  mutable std::shared_mutex mutex_;
  std::unordered_map<std::string, std::map<std::int64_t, Entry>> queries_;
};

}  // namespace mox::store
