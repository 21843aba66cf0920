#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <semaphore>
#include <span>
#include <thread>

namespace mox::store {

// Writes that wait for the database go to it together. A caller queues its write and waits; a
// thread of its own takes every write queued so far (up to max_batch), hands them to the runner as
// one batch and then wakes their callers, while the writes that arrive meanwhile queue for the next
// batch, which starts as soon as this one has run: no caller has to be woken to lead it.
// Thread-safe.
class GroupCommit {
 public:
  // One waiting write; the runner fills in its outcome before the write's caller wakes.
  struct Ticket {
    // Released once the ticket's batch has run: each caller is woken alone.
    std::binary_semaphore ran{0};
  };
  // Runs a batch (in queue order) and records each write's outcome in it. Must not throw. Batches
  // never run at the same time.
  using Runner = std::function<void(std::span<Ticket* const>)>;

  GroupCommit(Runner runner, std::size_t max_batch);
  ~GroupCommit();
  GroupCommit(const GroupCommit&) = delete;
  GroupCommit& operator=(const GroupCommit&) = delete;

  // Returns once the batch holding TICKET has run.
  void submit(Ticket& ticket);

  // Runs FN while no batch runs and none can start.
  void exclusive(const std::function<void()>& fn);

 private:
  void run();

  Runner runner_;
  std::size_t max_batch_;
  std::mutex mutex_;
  // Writes queued, or the database free again after exclusive(): for the batch thread.
  std::condition_variable queued_;
  // No batch runs: for exclusive().
  std::condition_variable free_;
  std::deque<Ticket*> queue_;
  bool running_ = false;
  // Callers of exclusive() waiting: no batch starts meanwhile, or writes that never pause would
  // keep them waiting for ever.
  std::size_t exclusive_waiting_ = 0;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace mox::store
