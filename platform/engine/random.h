#pragma once
// The engine's one random source. Seedable so that tests and `--seed N` runs repeat exactly.
#include <cstdint>
#include <random>

namespace mox {

class Random {
 public:
  explicit Random(uint64_t seed = std::random_device{}()) : gen_(seed) {}
  void Seed(uint64_t seed) { gen_.seed(seed); }
  // Uniform in [min, max) like the game's level generators expect; max <= min returns min.
  int Range(int min, int max);
  // Uniform in [min, max].
  float Range(float min, float max);
  float Value() { return Range(0.0f, 1.0f); }

 private:
  std::mt19937_64 gen_;
};

}  // namespace mox
