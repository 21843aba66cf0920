#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <span>

namespace mox::store {

// Writes that wait for the database go to it together. A caller queues its write and waits; the
// first caller to find no batch running takes every write queued so far (its own among them, up to
// max_batch), hands them to the runner as one batch and then wakes their callers, while the writes
// that arrive meanwhile queue for the next batch. No thread of its own: one of the waiting callers
// always leads. Thread-safe.
class GroupCommit {
 public:
  // One waiting write; the runner fills in its outcome before the write's caller wakes.
  struct Ticket {
    bool done = false;
  };
  // Runs a batch (in queue order) and records each write's outcome in it. Must not throw. Batches
  // never run at the same time.
  using Runner = std::function<void(std::span<Ticket* const>)>;

  GroupCommit(Runner runner, std::size_t max_batch);

  // Returns once the batch holding TICKET has run.
  void submit(Ticket& ticket);

  // Runs FN while no batch runs and none can start.
  void exclusive(const std::function<void()>& fn);

 private:
  Runner runner_;
  std::size_t max_batch_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Ticket*> queue_;
  bool running_ = false;
};

}  // namespace mox::store
