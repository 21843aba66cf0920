#pragma once

#include <array>
#include <chrono>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace mox::store {

// Requests allowed per client address: a bucket of `per_second` tokens (at least one) per address,
// refilled continuously, one token per request. 0 turns the limit off. Thread-safe; the buckets of
// addresses that have gone quiet are dropped so that memory stays bounded.
class RateLimiter {
 public:
  // BURST: how many requests pass at once after a quiet spell (at least one; by default one
  // second's worth).
  explicit RateLimiter(double per_second, double burst = 0);

  bool allow(std::string_view client);

 private:
  using Clock = std::chrono::steady_clock;
  struct Bucket {
    double tokens;
    Clock::time_point at;
  };
  struct Shard {
    std::mutex mutex;
    std::unordered_map<std::string, Bucket> buckets;
  };

  double per_second_;
  double burst_;
  std::array<Shard, 16> shards_;
};

}  // namespace mox::store
