#pragma once
// Measurements on rendered samples shared by the sound tests.
#include <cmath>
#include <cstddef>
#include <vector>

namespace mox::testing {

// Sign changes between samples FROM and TO: twice the cycles of a plain tone.
inline int SignChanges(const std::vector<float>& s, size_t from, size_t to) {
  int n = 0;
  for (size_t i = from + 1; i < to && i < s.size(); ++i)
    if ((s[i - 1] < 0) != (s[i] < 0)) ++n;
  return n;
}

inline double Rms(const std::vector<float>& s, size_t from, size_t to) {
  double sum = 0;
  size_t n = 0;
  for (size_t i = from; i < to && i < s.size(); ++i, ++n) sum += double(s[i]) * s[i];
  return n ? std::sqrt(sum / double(n)) : 0;
}

}  // namespace mox::testing
