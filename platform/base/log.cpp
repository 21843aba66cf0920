#include "platform/base/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <iostream>

namespace mox {

namespace {

constexpr uint64_t kSmallestCap = 256;

}  // namespace

Log::~Log() {
  if (fd_ >= 0) close(fd_);
}

void Log::OpenFile(const std::filesystem::path& file, uint64_t capBytes) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  std::lock_guard lock(mutex_);
  file_ = file;
  cap_ = std::max(capBytes, kSmallestCap);
  OpenLocked();
}

void Log::OpenLocked() {
  if (fd_ >= 0) close(fd_);
  fd_ = open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  struct stat info {};
  size_ = fd_ >= 0 && fstat(fd_, &info) == 0 ? static_cast<uint64_t>(info.st_size) : 0;
}

void Log::SetStderr(bool on) {
  std::lock_guard lock(mutex_);
  stderr_ = on;
}

void Log::SetVerbose(bool on) {
  std::lock_guard lock(mutex_);
  verbose_ = on;
}

void Log::Info(std::string_view line) {
  Write("", line, true);
}

void Log::Error(std::string_view line) {
  {
    std::lock_guard lock(mutex_);
    ++errors_;
  }
  Write("error: ", line, true);
}

void Log::Trace(std::string_view line) {
  Write("", line, false);
}

size_t Log::ErrorCount() const {
  std::lock_guard lock(mutex_);
  return errors_;
}

void Log::Write(std::string_view prefix, std::string_view line, bool toStderr) {
  std::lock_guard lock(mutex_);
  std::string text = std::string(prefix) + std::string(line);
  if (stderr_ && (toStderr || verbose_)) std::cerr << text << '\n';
  if (fd_ >= 0) WriteFile(text);
  if (capture_) captured_.push_back(std::move(text));
}

// One write per line: the line is in the kernel's hands (and survives a kill) as soon as it returns.
void Log::WriteFile(const std::string& text) {
  std::string line = text.substr(0, static_cast<size_t>(cap_ - 1)) + '\n';
  if (size_ > 0 && size_ + line.size() > cap_) {
    std::error_code ec;
    std::filesystem::rename(file_, file_.string() + ".1", ec);
    OpenLocked();
    // Another process sharing the file may have rotated it already.
    if (fd_ < 0) return;
  }
  const char* at = line.data();
  size_t left = line.size();
  while (left > 0) {
    const ssize_t wrote = write(fd_, at, left);
    if (wrote < 0 && errno == EINTR) continue;
    // A full disk loses log lines, never the game.
    if (wrote <= 0) return;
    at += wrote;
    left -= static_cast<size_t>(wrote);
    size_ += static_cast<uint64_t>(wrote);
  }
}

void Log::StartCapture() {
  std::lock_guard lock(mutex_);
  capture_ = true;
  captured_.clear();
}

std::vector<std::string> Log::Captured() const {
  std::lock_guard lock(mutex_);
  return captured_;
}

bool Log::Contains(std::string_view fragment) const {
  std::lock_guard lock(mutex_);
  for (const auto& l : captured_)
    if (l.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace mox
