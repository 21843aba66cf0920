#pragma once

#include <cstdint>
#include <optional>
#include <shared_mutex>
#include <span>
#include <string>
#include <vector>

#include "server/store/sql_connection.h"

namespace mox::store {

// Where a record stands in one order: its value of the order field (monostate in the order by
// objectId alone) and its objectId. The order runs from the greatest key down.
struct OrderKey {
  SqlCell value;
  std::string object_id;
  friend bool operator==(const OrderKey&, const OrderKey&) = default;
};

// True when A comes before B in the order (A is the greater key).
bool comes_before(const OrderKey& a, const OrderKey& b);

// The places of one order's records, sampled: a rung is a key and its place, the number of records
// that come before that key, so that a page at any skip is read from the nearest rung above it
// ("key <= rung, offset skip - place") and steps over fewer than kMaxGap records. A rung is a
// position between records, not a record: a write that moves records across it shifts its place by
// one and leaves its key, so that the ladder stays exact without reading the table again.
//
// Its owner keeps every gap between neighbouring rungs at most kMaxGap wide: apply() reports where
// a gap has grown past it, and the owner reads the key kSpacing records below that gap's upper
// rung and adds it. Thread-safe; readers never wait for each other.
class RankLadder {
 public:
  static constexpr std::int64_t kSpacing = 128;
  static constexpr std::int64_t kMaxGap = 2 * kSpacing;

  struct Rung {
    OrderKey key;
    std::int64_t place = 0;
  };
  // A record leaving FROM (none for a new record) for TO.
  struct Move {
    std::optional<OrderKey> from;
    OrderKey to;
  };

  // Rungs in order, by place; RECORDS records in all.
  void reset(std::vector<Rung> rungs, std::int64_t records);

  // The rung to read the page at SKIP from: the one with the greatest place not above it, or none
  // to read from the first record.
  std::optional<Rung> start_for(std::int64_t skip) const;

  // Shifts the places of the rungs that records moved across, and joins gaps that have become
  // narrow, so that the rungs stay about kSpacing apart.
  void apply(std::span<const Move> moves);

  // A gap wider than kMaxGap that holds KEY, by its upper rung (none: the gap at the top of the
  // order). Nothing when that gap is narrow enough.
  struct Wide {
    std::optional<Rung> above;
  };
  std::optional<Wide> wide_gap_at(const OrderKey& key) const;
  // Adds the rung read below a wide gap's upper rung; false when it is there already.
  bool insert(Rung rung);

 private:
  // Index of the gap holding KEY: the number of rungs whose key is KEY or comes before it.
  std::size_t gap_of(const OrderKey& key) const;
  std::int64_t gap_width(std::size_t gap) const;
  void join_around(std::size_t gap);

  mutable std::shared_mutex mutex_;
  std::vector<Rung> rungs_;  // by key, first in the order first; places never decrease along it
  std::int64_t records_ = 0;
};

}  // namespace mox::store
