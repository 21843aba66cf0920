#include "server/store/wal_checkpointer.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>

#include "server/store/store_error.h"

namespace mox::store {
namespace {

// Commits gather this long between checkpoints.
constexpr std::chrono::milliseconds kPause{100};
// Past this length (frames of 4 KiB) the log is copied back without a pause between passes.
constexpr std::int64_t kLongFrames = 16384;
// Past this length (1 GiB) writes are held back while the last frames are copied, so that the log
// can start over even under writes that never pause.
constexpr std::int64_t kHoldFrames = 16 * kLongFrames;
// Frames few enough to copy and sync while writes are held back for a moment.
constexpr std::int64_t kTailFrames = 512;
constexpr int kPassesBeside = 16;
// Rounds of syncing and copying beside the writer before writes are held back for the tail.
constexpr int kSyncRoundsBeside = 3;

// Writes the file's dirty pages to disk, whichever connection wrote them (a sync of one descriptor
// covers the whole file). A file that cannot be opened is left to SQLite's own syncs.
void sync_file(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  ::fdatasync(fd);
  ::close(fd);
}

}  // namespace

WalCheckpointer::WalCheckpointer(std::unique_ptr<SqlConnection> connection, GroupCommit& commits)
    : connection_(std::move(connection)),
      commits_(commits),
      path_(database_path()),
      thread_([this] { run(); }) {}

WalCheckpointer::~WalCheckpointer() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void WalCheckpointer::wrote() {
  {
    const std::lock_guard lock(mutex_);
    if (wrote_) return;
    wrote_ = true;
  }
  wake_.notify_one();
}

std::string WalCheckpointer::database_path() {
  const ColumnType columns[] = {ColumnType::Integer, ColumnType::Text, ColumnType::Text};
  const SqlRows rows = connection_->query("PRAGMA database_list", {}, columns);
  for (std::size_t row = 0; row < rows.size(); ++row) {
    const auto* name = std::get_if<std::string>(&rows.at(row, 1));
    const auto* file = std::get_if<std::string>(&rows.at(row, 2));
    if (name != nullptr && *name == "main" && file != nullptr) return *file;
  }
  return {};
}

void WalCheckpointer::sync_beside() {
  if (path_.empty()) return;
  sync_file(path_);
  sync_file(path_ + "-wal");
}

WalCheckpointer::Progress WalCheckpointer::checkpoint(const char* mode) {
  const ColumnType integers[] = {ColumnType::Integer, ColumnType::Integer, ColumnType::Integer};
  const SqlRows rows = connection_->query(std::string("PRAGMA wal_checkpoint(") + mode + ")", {}, integers);
  if (rows.size() == 0) return {};
  const auto integer = [&](std::size_t column) {
    const auto* value = std::get_if<std::int64_t>(&rows.at(0, column));
    return value != nullptr ? *value : 0;
  };
  return Progress{integer(1), integer(2)};
}

void WalCheckpointer::run() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || wrote_; });
    if (wake_.wait_for(lock, kPause, [this] { return stopping_; })) return;
    wrote_ = false;
    lock.unlock();
    try {
      // PASSIVE never waits for readers or the writer; what it cannot copy now, the next one does.
      // Once one pass has copied the whole log, the writer starts it over at its next commit.
      Progress progress = checkpoint("PASSIVE");
      for (int pass = 0;
           pass < kPassesBeside && progress.log >= kLongFrames && progress.copied < progress.log; ++pass) {
        progress = checkpoint("PASSIVE");
      }
      // Under the hold below, the pass syncs the log and, having copied all of it, the database
      // file: whatever is not on disk by then is written while every write waits, hundreds of
      // milliseconds on a busy disk. So it is written out here beside the writer first, round after
      // round while the writes logged meanwhile are many.
      std::int64_t grown = progress.log;
      for (int round = 0; round < kSyncRoundsBeside && progress.log >= kLongFrames; ++round) {
        const std::int64_t before = progress.log;
        sync_beside();
        progress = checkpoint("PASSIVE");
        grown = progress.log - before;
        if (grown <= kTailFrames) break;
      }
      // Writes that log little beside a sync cost a short hold; under heavy ones each hold costs
      // about the same whatever the log's length, so they are held back only once it is long.
      if (progress.log >= kHoldFrames || (progress.log >= kLongFrames && grown <= kTailFrames)) {
        // What the last pass copied, written out beside too.
        if (progress.log >= kLongFrames) sync_beside();
        commits_.exclusive([this] { checkpoint("PASSIVE"); });
      }
    } catch (const StoreError&) {
      // The database is busy or gone: the next round tries again, and closing checkpoints anyway.
    }
    lock.lock();
  }
}

}  // namespace mox::store
