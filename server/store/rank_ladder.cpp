#include "server/store/rank_ladder.h"

#include <algorithm>
#include <mutex>

namespace mox::store {

bool comes_before(const OrderKey& a, const OrderKey& b) {
  if (a.value != b.value) return b.value < a.value;
  return b.object_id < a.object_id;
}

void RankLadder::reset(std::vector<Rung> rungs, std::int64_t records) {
  const std::unique_lock lock(mutex_);
  rungs_ = std::move(rungs);
  records_ = records;
}

std::optional<RankLadder::Rung> RankLadder::start_for(std::int64_t skip) const {
  const std::shared_lock lock(mutex_);
  const auto after = std::upper_bound(rungs_.begin(), rungs_.end(), skip,
                                      [](std::int64_t s, const Rung& r) { return s < r.place; });
  if (after == rungs_.begin()) return std::nullopt;
  return *std::prev(after);
}

std::size_t RankLadder::gap_of(const OrderKey& key) const {
  const auto end = std::partition_point(rungs_.begin(), rungs_.end(),
                                        [&](const Rung& rung) { return !comes_before(key, rung.key); });
  return static_cast<std::size_t>(end - rungs_.begin());
}

std::int64_t RankLadder::gap_width(std::size_t gap) const {
  const std::int64_t upper = gap == 0 ? 0 : rungs_[gap - 1].place;
  const std::int64_t lower = gap == rungs_.size() ? records_ : rungs_[gap].place;
  return lower - upper;
}

void RankLadder::join_around(std::size_t gap) {
  if (gap > 0 && gap_width(gap - 1) + gap_width(gap) <= kSpacing) {
    rungs_.erase(rungs_.begin() + static_cast<std::ptrdiff_t>(gap - 1));
  } else if (gap < rungs_.size() && gap_width(gap) + gap_width(gap + 1) <= kSpacing) {
    rungs_.erase(rungs_.begin() + static_cast<std::ptrdiff_t>(gap));
  }
}

void RankLadder::apply(std::span<const Move> moves) {
  const std::unique_lock lock(mutex_);
  for (const Move& move : moves) {
    // A rung's place counts the records whose keys come before its own: the record now counts at
    // the rungs its new key comes before, and no longer at those its old key came before.
    const std::size_t to = gap_of(move.to);
    if (!move.from) {
      for (std::size_t i = to; i < rungs_.size(); ++i) ++rungs_[i].place;
      ++records_;
      continue;
    }
    const std::size_t from = gap_of(*move.from);
    for (std::size_t i = to; i < from; ++i) ++rungs_[i].place;
    for (std::size_t i = from; i < to; ++i) --rungs_[i].place;
    join_around(gap_of(*move.from));
  }
}

std::optional<RankLadder::Wide> RankLadder::wide_gap_at(const OrderKey& key) const {
  const std::shared_lock lock(mutex_);
  const std::size_t gap = gap_of(key);
  if (gap_width(gap) <= kMaxGap) return std::nullopt;
  if (gap == 0) return Wide{std::nullopt};
  return Wide{rungs_[gap - 1]};
}

bool RankLadder::insert(Rung rung) {
  const std::unique_lock lock(mutex_);
  const std::size_t at = gap_of(rung.key);
  if (at > 0 && rungs_[at - 1].key == rung.key) return false;
  rungs_.insert(rungs_.begin() + static_cast<std::ptrdiff_t>(at), std::move(rung));
  return true;
}

}  // namespace mox::store
