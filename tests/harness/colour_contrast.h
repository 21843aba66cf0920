#pragma once
// How far apart two colours read, as a ratio of their relative luminances (1: the same, 21: black on
// white), for tests that judge whether a picture stands off what lies behind it. Alpha is ignored.
#include <algorithm>
#include <cmath>

#include "platform/base/colour.h"

namespace mox::testing {

inline float RelativeLuminance(Colour c) {
  auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

inline float Contrast(Colour a, Colour b) {
  const float la = RelativeLuminance(a), lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

}  // namespace mox::testing
