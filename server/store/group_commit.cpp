#include "server/store/group_commit.h"

#include <vector>

namespace mox::store {

GroupCommit::GroupCommit(Runner runner, std::size_t max_batch)
    : runner_(std::move(runner)), max_batch_(max_batch == 0 ? 1 : max_batch) {}

void GroupCommit::submit(Ticket& ticket) {
  std::unique_lock lock(mutex_);
  queue_.push_back(&ticket);
  std::vector<Ticket*> batch;
  while (!ticket.done) {
    if (running_) {
      changed_.wait(lock);
      continue;
    }
    running_ = true;
    const std::size_t count = std::min(queue_.size(), max_batch_);
    batch.assign(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(count));
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(count));
    lock.unlock();
    runner_(batch);
    lock.lock();
    for (Ticket* done : batch) done->done = true;
    running_ = false;
    // The callers of this batch return; one of those still queued leads the next.
    changed_.notify_all();
  }
}

void GroupCommit::exclusive(const std::function<void()>& fn) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !running_; });
  running_ = true;
  lock.unlock();
  try {
    fn();
  } catch (...) {
    lock.lock();
    running_ = false;
    changed_.notify_all();
    throw;
  }
  lock.lock();
  running_ = false;
  changed_.notify_all();
}

}  // namespace mox::store
