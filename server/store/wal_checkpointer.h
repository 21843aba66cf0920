#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "server/store/group_commit.h"
#include "server/store/sql_connection.h"

namespace mox::store {

// Copies SQLite's write-ahead log back into the database file on a thread of its own, so that no
// writer waits for that copy (and its sync to disk) in the middle of a commit; the writer's own
// automatic checkpoints are switched off, and it calls wrote() after each commit instead. The log
// can only start over once all of it has been copied and synced with no commit in between: the bulk
// is copied and synced beside the writer, pass after pass while the log is long, and writes are held
// back only for the last frames: at once when the writes are light, and under writes that never
// pause once the log has grown long, so that a hold (its length set by the disk, not by the log)
// comes seldom.
class WalCheckpointer {
 public:
  // CONNECTION: a connection of its own to the same file; COMMITS: the writer's group commit.
  WalCheckpointer(std::unique_ptr<SqlConnection> connection, GroupCommit& commits);
  ~WalCheckpointer();
  WalCheckpointer(const WalCheckpointer&) = delete;
  WalCheckpointer& operator=(const WalCheckpointer&) = delete;

  // A commit was written.
  void wrote();

 private:
  struct Progress {
    std::int64_t log = 0;     // frames in the log
    std::int64_t copied = 0;  // of them copied back
  };
  Progress checkpoint(const char* mode);
  // The database file's path, empty for a database in memory.
  std::string database_path();
  // Syncs the database file and its log to disk without holding back any write.
  void sync_beside();
  void run();

  std::unique_ptr<SqlConnection> connection_;
  GroupCommit& commits_;
  std::string path_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool wrote_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace mox::store
