#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "server/store/record_store.h"

namespace mox::store {

// The first pages of each order without an equality, as last read: the course browser asks for its
// first page far more often than the records on it change. A page holds while the write stamp of
// its class (bumped by every write to the class through this store, after its commit and before
// its answer) is the one it was read under, so a write answered before a read begins is always in
// what that read returns. Other processes' writes would go unseen: a store shared by several
// processes keeps no pages. Thread-safe.
class PageCache {
 public:
  // Pages beyond this skip are read by stepping over records from a kept place anyway, and are
  // seldom asked for twice between writes.
  static constexpr std::int64_t kMaxSkip = 256;

  struct Key {
    const RecordClass* record_class = nullptr;
    std::optional<std::size_t> order;
    int limit = 0;
    std::int64_t skip = 0;
    friend auto operator<=>(const Key&, const Key&) = default;
  };

  static bool keeps(const Query& query) { return !query.equal_field && query.skip < kMaxSkip; }

  using Records = std::shared_ptr<const std::vector<Record>>;

  // The page read under STAMP, or null when it is not kept.
  Records find(const Key& key, std::uint64_t stamp) const;
  // Keeps RECORDS as the page of KEY read under STAMP, the write stamp taken before the read began.
  void keep(const Key& key, std::uint64_t stamp, Records records);

 private:
  // Each page may hold up to 100 records of up to the largest record size.
  static constexpr std::size_t kMaxPages = 16;

  struct Page {
    std::uint64_t stamp = 0;
    Records records;
  };

  mutable std::mutex mutex_;
  std::map<Key, Page> pages_;
};

}  // namespace mox::store
