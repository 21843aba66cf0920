#include "server/store/page_starts.h"

#include <mutex>

namespace mox::store {
namespace {

// Bounds on memory: filtered queries make one key per filter value, and every skip count asked for
// adds a start. Past a bound the whole set is dropped; it refills from the requests that follow.
constexpr std::size_t kMaxQueries = 1024;
constexpr std::size_t kMaxStartsPerQuery = 4096;
// A renewal that has not come back by then (its request failed) is handed to another caller.
constexpr std::chrono::seconds kRenewalTimeout{2};

}  // namespace

std::optional<PageStarts::Found> PageStarts::nearest(const std::string& query_key, std::int64_t skip,
                                                     std::uint64_t stamp) const {
  const auto now = Clock::now();
  const std::shared_lock lock(mutex_);
  const auto query = queries_.find(query_key);
  if (query == queries_.end()) return std::nullopt;
  const auto& starts = query->second;
  bool renewing = false;
  for (auto it = starts.upper_bound(skip); it != starts.begin();) {
    --it;
    const Entry& entry = it->second;
    if (entry.stamp != stamp) continue;
    if (now - entry.at < lifetime_) return Found{it->first, entry.start};
    if (renewing) continue;  // this caller renews: look for a younger start further up
    Clock::rep claimed = entry.renewal.load();
    const bool claimable =
        claimed == 0 || now.time_since_epoch().count() - claimed >
                            std::chrono::duration_cast<Clock::duration>(kRenewalTimeout).count();
    if (claimable && entry.renewal.compare_exchange_strong(claimed, now.time_since_epoch().count())) {
      renewing = true;
      continue;
    }
    return Found{it->first, entry.start};
  }
  return std::nullopt;
}

void PageStarts::remember(const std::string& query_key, std::int64_t skip, Start start, std::uint64_t stamp) {
  const auto now = Clock::now();
  {
    // Most pages asked for are already known: confirming that takes only the shared lock.
    const std::shared_lock lock(mutex_);
    if (const auto query = queries_.find(query_key); query != queries_.end()) {
      if (const auto known = query->second.find(skip); known != query->second.end()) {
        const Entry& entry = known->second;
        if (entry.stamp == stamp && now - entry.at < lifetime_ && entry.start.object_id == start.object_id &&
            entry.start.order_value == start.order_value) {
          return;
        }
      }
    }
  }
  const std::unique_lock lock(mutex_);
  if (queries_.size() >= kMaxQueries && !queries_.contains(query_key)) queries_.clear();
  auto& starts = queries_[query_key];
  if (starts.size() >= kMaxStartsPerQuery) starts.clear();
  Entry& entry = starts[skip];
  entry.start = std::move(start);
  entry.stamp = stamp;
  entry.at = now;
  entry.renewal.store(0);
}

}  // namespace mox::store
