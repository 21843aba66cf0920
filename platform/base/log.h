#pragma once
// Diagnostic log: lines go to stderr, to a log file in the data folder and to any capture a test installs.
// Each line reaches the file when it is written, so a killed process leaves everything it logged. The
// file is capped: past its cap it becomes FILE.1 (replacing the older one) and a new FILE starts, so the
// two never hold much more than twice the cap.
// Thread-safe: workers (the save store's writer, network clients) log from their own threads.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace mox {

class Log {
 public:
  static constexpr uint64_t kDefaultFileCap = uint64_t{1} << 20;

  Log() = default;
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  // Appends to FILE (created with its folder), capped at CAP_BYTES (at least 256). An unopenable file
  // only loses the file copy.
  void OpenFile(const std::filesystem::path& file, uint64_t capBytes = kDefaultFileCap);
  void SetStderr(bool on);
  // Also echoes the lines of Trace() to stderr.
  void SetVerbose(bool on);

  void Info(std::string_view line);
  void Error(std::string_view line);
  // Lines written every frame or nearly: to the file and captures, to stderr only when verbose.
  void Trace(std::string_view line);

  // Error() calls so far.
  size_t ErrorCount() const;

  // Keeps every line from now on in memory, for tests to assert on.
  void StartCapture();
  std::vector<std::string> Captured() const;
  bool Contains(std::string_view fragment) const;

 private:
  void Write(std::string_view prefix, std::string_view line, bool toStderr);
  void WriteFile(const std::string& text);
  void OpenLocked();

  mutable std::mutex mutex_;
  bool stderr_ = true;
  bool verbose_ = false;
  bool capture_ = false;
  int fd_ = -1;
  std::filesystem::path file_;
  uint64_t cap_ = kDefaultFileCap;
  uint64_t size_ = 0;
  size_t errors_ = 0;
  std::vector<std::string> captured_;
};

}  // namespace mox
