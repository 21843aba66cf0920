#include "server/store/group_commit.h"

#include <vector>

namespace mox::store {

GroupCommit::GroupCommit(Runner runner, std::size_t max_batch)
    : runner_(std::move(runner)), max_batch_(max_batch == 0 ? 1 : max_batch), thread_([this] { run(); }) {}

GroupCommit::~GroupCommit() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  queued_.notify_one();
  thread_.join();
}

void GroupCommit::submit(Ticket& ticket) {
  {
    const std::lock_guard lock(mutex_);
    queue_.push_back(&ticket);
  }
  queued_.notify_one();
  ticket.ran.acquire();
}

void GroupCommit::run() {
  std::unique_lock lock(mutex_);
  std::vector<Ticket*> batch;
  while (true) {
    queued_.wait(lock,
                 [this] { return stopping_ || (!queue_.empty() && !running_ && exclusive_waiting_ == 0); });
    if (stopping_) return;
    running_ = true;
    const std::size_t count = std::min(queue_.size(), max_batch_);
    batch.assign(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(count));
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(count));
    lock.unlock();
    runner_(batch);
    for (Ticket* done : batch) done->ran.release();
    lock.lock();
    running_ = false;
    free_.notify_all();
  }
}

void GroupCommit::exclusive(const std::function<void()>& fn) {
  std::unique_lock lock(mutex_);
  ++exclusive_waiting_;
  free_.wait(lock, [this] { return !running_; });
  --exclusive_waiting_;
  running_ = true;
  lock.unlock();
  const auto release = [&] {
    lock.lock();
    running_ = false;
    free_.notify_all();
    queued_.notify_one();
  };
  try {
    fn();
  } catch (...) {
    release();
    throw;
  }
  release();
}

}  // namespace mox::store
