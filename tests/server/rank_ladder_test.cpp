#include "server/store/rank_ladder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "server/store/record_store.h"

namespace mox::store {
namespace {

// The order itself, kept whole beside the ladder: the truth that its places must agree with.
class Order {
 public:
  explicit Order(int records) {
    for (int i = 0; i < records; ++i) keys_.push_back(key(i % 40, i));
    std::sort(keys_.begin(), keys_.end(), comes_before);
  }

  static OrderKey key(std::int64_t value, int id) {
    std::string object_id = std::to_string(id);
    object_id.insert(0, 10 - object_id.size(), '0');
    return OrderKey{SqlCell{value}, object_id};
  }

  std::int64_t place_of(const OrderKey& key) const {
    return std::lower_bound(keys_.begin(), keys_.end(), key, comes_before) - keys_.begin();
  }
  const OrderKey& at(std::int64_t place) const { return keys_[static_cast<std::size_t>(place)]; }
  std::int64_t size() const { return static_cast<std::int64_t>(keys_.size()); }

  // The ladder as the store first reads it: every kSpacing-th key.
  std::vector<RankLadder::Rung> rungs() const {
    std::vector<RankLadder::Rung> rungs;
    for (std::int64_t place = RankLadder::kSpacing; place < size(); place += RankLadder::kSpacing) {
      rungs.push_back({at(place), place});
    }
    return rungs;
  }

  // Moves the record at PLACE to VALUE, or adds one when PLACE is past the end.
  RankLadder::Move move(std::int64_t place, std::int64_t value, int& next_id) {
    if (place >= size()) {
      const OrderKey added = key(value, next_id++);
      insert(added);
      return {std::nullopt, added};
    }
    const OrderKey from = at(place);
    keys_.erase(keys_.begin() + place);
    const OrderKey to{SqlCell{value}, from.object_id};
    insert(to);
    return {from, to};
  }

 private:
  void insert(const OrderKey& key) { keys_.insert(keys_.begin() + place_of(key), key); }

  std::vector<OrderKey> keys_;  // first in the order first
};

// Narrowing as the store does it after a commit: reads the key kSpacing below a wide gap's top.
void narrow(RankLadder& ladder, const Order& order, const OrderKey& key) {
  while (const auto wide = ladder.wide_gap_at(key)) {
    const std::int64_t place = (wide->above ? wide->above->place : 0) + RankLadder::kSpacing;
    if (!ladder.insert({order.at(place), place})) return;
  }
}

// A page's start must be exact (else pages repeat or miss records) and near the skip (else deep
// pages cost a walk over the index); both while records move in bulk, some into one crowded stretch.
TEST(RankLadderTest, StartsStayExactAndWithinTheStepBoundWhileRecordsMove) {
  static_assert(RankLadder::kMaxGap <= kMaxStepOver);
  Order order(3000);
  RankLadder ladder;
  ladder.reset(order.rungs(), order.size());
  std::mt19937 random(7);
  int next_id = 1000000;
  for (int batch = 0; batch < 60; ++batch) {
    std::vector<RankLadder::Move> moves;
    for (int i = 0; i < 40; ++i) {
      const auto place = static_cast<std::int64_t>(random() % static_cast<unsigned>(order.size() + 10));
      // A third go to the top value: the stretch there fills far past one rung's share.
      const std::int64_t value = i % 3 == 0 ? 1000 : static_cast<std::int64_t>(random() % 60);
      moves.push_back(order.move(place, value, next_id));
    }
    ladder.apply(moves);
    for (const RankLadder::Move& move : moves) narrow(ladder, order, move.to);

    // A skip past the end is answered from the count, without the ladder.
    for (std::int64_t skip = 0; skip < order.size(); ++skip) {
      const auto start = ladder.start_for(skip);
      const std::int64_t place = start ? start->place : 0;
      ASSERT_LE(place, skip) << "batch " << batch;
      ASSERT_LT(skip - place, kMaxStepOver) << "skip " << skip << ", batch " << batch;
      if (start) {
        ASSERT_EQ(start->place, order.place_of(start->key)) << "skip " << skip << ", batch " << batch;
      }
    }
  }
}

}  // namespace
}  // namespace mox::store
