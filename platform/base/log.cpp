#include "platform/base/log.h"

#include <iostream>

namespace mox {

void Log::OpenFile(const std::filesystem::path& file) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  std::lock_guard lock(mutex_);
  file_.open(file, std::ios::app);
}

void Log::SetStderr(bool on) {
  std::lock_guard lock(mutex_);
  stderr_ = on;
}

void Log::Info(std::string_view line) {
  Write("", line);
}
void Log::Error(std::string_view line) {
  Write("error: ", line);
  std::lock_guard lock(mutex_);
  if (file_.is_open()) file_.flush();
}

void Log::Write(std::string_view prefix, std::string_view line) {
  std::lock_guard lock(mutex_);
  std::string text = std::string(prefix) + std::string(line);
  if (stderr_) std::cerr << text << '\n';
  // Some lines come every frame: the file is flushed on errors and when the log closes, not per line.
  if (file_.is_open()) file_ << text << '\n';
  if (capture_) captured_.push_back(std::move(text));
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
