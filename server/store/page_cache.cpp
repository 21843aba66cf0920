#include "server/store/page_cache.h"

namespace mox::store {

PageCache::Records PageCache::find(const Key& key, std::uint64_t stamp) const {
  const std::lock_guard lock(mutex_);
  const auto found = pages_.find(key);
  if (found == pages_.end() || found->second.stamp != stamp) return nullptr;
  return found->second.records;
}

void PageCache::keep(const Key& key, std::uint64_t stamp, Records page) {
  const std::lock_guard lock(mutex_);
  const auto found = pages_.find(key);
  if (found != pages_.end()) {
    // A read that began before a later write must not put back what that write replaced.
    if (found->second.stamp > stamp) return;
    found->second = Page{stamp, std::move(page)};
    return;
  }
  if (pages_.size() >= kMaxPages) {
    std::erase_if(pages_, [&](const auto& entry) {
      return entry.first.record_class == key.record_class && entry.second.stamp < stamp;
    });
    if (pages_.size() >= kMaxPages) pages_.erase(pages_.begin());
  }
  pages_.emplace(key, Page{stamp, std::move(page)});
}

}  // namespace mox::store
