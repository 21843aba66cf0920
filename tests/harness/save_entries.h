#pragma once
// Compares save-store contents entry by entry; floats by their bits, so that -0 and NaN round trips count.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/save/save_store.h"

namespace mox::testing {

using SaveEntries = std::vector<std::pair<std::string, SaveStore::Value>>;

inline bool SameBits(const SaveStore::Value& a, const SaveStore::Value& b) {
  const auto* fa = std::get_if<float>(&a);
  const auto* fb = std::get_if<float>(&b);
  if (fa && fb) return std::bit_cast<uint32_t>(*fa) == std::bit_cast<uint32_t>(*fb);
  return a == b;
}

inline void ExpectSameEntries(const SaveEntries& actual, const SaveEntries& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) {
    EXPECT_EQ(actual[i].first, expected[i].first);
    EXPECT_TRUE(SameBits(actual[i].second, expected[i].second)) << "key " << expected[i].first;
  }
}

}  // namespace mox::testing
