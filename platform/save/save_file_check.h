#pragma once
// What the save store learns about its files before SQLite opens them: SQLite would read a cut file as
// if the missing bytes were zeros, ignore a write-ahead log whose header is garbage (and soon overwrite
// it), and drop an unfinished last commit without a word. Reads only; any thread.
#include <cstdint>
#include <filesystem>
#include <string>

namespace mox::save_check {

// The main file: "" when it looks whole (or is missing or empty), else what is wrong with it. Cut files
// are only told apart from growing ones when no log holds newer pages (WAL_FRAMES false).
struct FileVerdict {
  bool readable = true;  // false: the bytes could not be read at all (see `problem`)
  std::string damage;    // not empty: the file is damaged this way
  std::string problem;   // the read error, when not readable
};
FileVerdict CheckMainFile(const std::filesystem::path& file, bool walFrames);

struct WalVerdict {
  enum Kind {
    kNone,        // no log, or one too short to hold anything
    kWhole,       // every frame of the current log belongs to a finished commit
    kUnfinished,  // the log ends in frames of a commit that never finished (a stop mid-write, or a cut)
    kGarbage,     // the header is not a write-ahead log's: SQLite would ignore every commit in it
    kUnreadable,  // the log could not be read
  };
  Kind kind = kNone;
  uint64_t validFrames = 0;   // frames of finished commits
  uint64_t droppedBytes = 0;  // for kUnfinished: bytes of the unfinished commit
  std::string problem;        // for kGarbage and kUnreadable
};
WalVerdict CheckWal(const std::filesystem::path& wal);

// True when some process holds a lock on FILE or its -shm (an open SQLite connection always does): its
// files are then in use and must not be judged or moved. `known` is false when the kernel's lock table
// cannot be read.
bool StoreInUse(const std::filesystem::path& file, bool& known);

}  // namespace mox::save_check
