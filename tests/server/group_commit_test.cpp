// Batches of writes and the moments the database is had alone (the log's copy, a refresh of the
// orders): those come even while writes never pause, and never while a batch runs.
#include "server/store/group_commit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace mox::store {
namespace {

TEST(GroupCommitTest, ExclusiveRunsAloneWhileWritesNeverPause) {
  std::atomic<bool> in_batch{false};
  std::atomic<int> batches{0};
  GroupCommit commits(
      [&](std::span<GroupCommit::Ticket* const>) {
        in_batch.store(true);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        in_batch.store(false);
        ++batches;
      },
      4);
  std::atomic<bool> stop{false};
  std::vector<std::thread> writers;
  for (int i = 0; i < 16; ++i) {
    writers.emplace_back([&] {
      while (!stop.load()) {
        GroupCommit::Ticket ticket;
        commits.submit(ticket);
      }
    });
  }
  while (batches.load() < 50) std::this_thread::yield();
  // Writers keep the queue full until every exclusive call has come back.
  int alone = 0;
  for (int round = 0; round < 20; ++round) {
    commits.exclusive([&] {
      if (!in_batch.load()) ++alone;
    });
  }
  stop.store(true);
  for (std::thread& writer : writers) writer.join();
  EXPECT_EQ(alone, 20);
}

}  // namespace
}  // namespace mox::store
