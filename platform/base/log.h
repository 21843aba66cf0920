#pragma once
// Diagnostic log: lines go to stderr, to a log file in the data folder and to any capture a test installs.
// Thread-safe: workers (the save store's writer, network clients) log from their own threads.
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace mox {

class Log {
 public:
  Log() = default;
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  // Appends to FILE (created with its folder). An unopenable file only loses the file copy.
  void OpenFile(const std::filesystem::path& file);
  void SetStderr(bool on);

  void Info(std::string_view line);
  void Error(std::string_view line);

  // Keeps every line from now on in memory, for tests to assert on.
  void StartCapture();
  std::vector<std::string> Captured() const;
  bool Contains(std::string_view fragment) const;

 private:
  void Write(std::string_view prefix, std::string_view line);

  mutable std::mutex mutex_;
  bool stderr_ = true;
  bool capture_ = false;
  std::ofstream file_;
  std::vector<std::string> captured_;
};

}  // namespace mox
