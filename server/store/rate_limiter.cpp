#include "server/store/rate_limiter.h"

#include <algorithm>
#include <functional>

namespace mox::store {
namespace {

constexpr std::size_t kSweepAbove = 4096;

}  // namespace

RateLimiter::RateLimiter(double per_second, double burst)
    : per_second_(per_second), burst_(std::max(burst > 0 ? burst : per_second, 1.0)) {}

bool RateLimiter::allow(std::string_view client) {
  if (per_second_ <= 0) return true;
  Shard& shard = shards_[std::hash<std::string_view>{}(client) % shards_.size()];
  std::string key(client);  // made before locking: every request of one address takes this lock
  const auto now = Clock::now();
  const std::lock_guard lock(shard.mutex);
  if (shard.buckets.size() > kSweepAbove) {
    std::erase_if(shard.buckets, [&](const auto& entry) {
      const std::chrono::duration<double> idle = now - entry.second.at;
      return entry.second.tokens + idle.count() * per_second_ >= burst_;
    });
  }
  const auto found = shard.buckets.find(key);
  if (found == shard.buckets.end()) {
    shard.buckets.emplace(std::move(key), Bucket{burst_ - 1, now});
    return true;
  }
  Bucket& bucket = found->second;
  const std::chrono::duration<double> elapsed = now - bucket.at;
  bucket.tokens = std::min(burst_, bucket.tokens + elapsed.count() * per_second_);
  bucket.at = now;
  if (bucket.tokens < 1) return false;
  bucket.tokens -= 1;
  return true;
}

}  // namespace mox::store
