#include "server/store/wal_checkpointer.h"

#include <chrono>

#include "server/store/store_error.h"

namespace mox::store {
namespace {

// Commits gather this long between checkpoints.
constexpr std::chrono::milliseconds kPause{100};
// Past this length (frames of 4 KiB) the log is copied back without a pause between passes.
constexpr std::int64_t kLongFrames = 16384;
// Past this length writes are held back while the last frames are copied, so that the log can
// start over even under writes that never pause.
constexpr std::int64_t kHoldFrames = 4 * kLongFrames;
// Frames few enough to copy while writes are held back for a moment.
constexpr std::int64_t kTailFrames = 512;
constexpr int kPassesBeside = 16;

}  // namespace

WalCheckpointer::WalCheckpointer(std::unique_ptr<SqlConnection> connection, GroupCommit& commits)
    : connection_(std::move(connection)), commits_(commits), thread_([this] { run(); }) {}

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
      const std::int64_t tail = progress.log - progress.copied;
      if (progress.log >= kHoldFrames || (progress.log >= kLongFrames && tail <= kTailFrames))
        commits_.exclusive([this] { checkpoint("PASSIVE"); });
    } catch (const StoreError&) {
      // The database is busy or gone: the next round tries again, and closing checkpoints anyway.
    }
    lock.lock();
  }
}

}  // namespace mox::store
