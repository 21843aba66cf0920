#pragma once
// A disk that fails on demand, for the files whose path holds a fragment: full, or failing reads or writes
// with I/O errors. It is a SQLite file system over the real one, installed as SQLite's default for its
// lifetime, so the save store (and anything else using SQLite) goes through it. Thread-safe.
#include <atomic>
#include <memory>
#include <string>

namespace mox::testing {

class FaultyDisk {
 public:
  enum class Fault {
    kNone,
    kFull,        // writes that grow a file fail as on a full disk; writes in place and reads work
    kReadError,   // every read fails (EIO)
    kWriteError,  // every write and every flush to the platter fails (EIO)
  };

  explicit FaultyDisk(std::string pathFragment);
  ~FaultyDisk();
  FaultyDisk(const FaultyDisk&) = delete;
  FaultyDisk& operator=(const FaultyDisk&) = delete;

  void Set(Fault fault) { fault_ = fault; }
  Fault Current() const { return fault_; }
  // Operations failed so far.
  int Injected() const { return injected_; }

  struct Vfs;

 private:
  friend struct Vfs;
  std::string fragment_;
  std::atomic<Fault> fault_ = Fault::kNone;
  std::atomic<int> injected_ = 0;
  std::unique_ptr<Vfs> vfs_;
};

}  // namespace mox::testing
