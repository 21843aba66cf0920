#include "platform/base/data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace mox {

namespace {

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// The deepest nesting of arrays and objects in TEXT, counted outside strings; stops counting past LIMIT.
int TextDepth(std::string_view text, int limit) {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
      if (deepest > limit) return deepest;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

}  // namespace

std::optional<std::string> ReadDataFile(const std::filesystem::path& file, const std::string& shown,
                                        DataErrors& errors, size_t maxBytes) {
  auto fail = [&](const std::string& message) -> std::optional<std::string> {
    errors.push_back({shown, "", message});
    return std::nullopt;
  };
  // Non-blocking, so that a named pipe in the file's place is refused instead of waited on.
  Fd fd(open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) return fail(std::string("cannot open the file: ") + std::strerror(errno));
  struct stat info {};
  if (fstat(fd.get(), &info) != 0) return fail(std::string("cannot read the file: ") + std::strerror(errno));
  if (S_ISDIR(info.st_mode)) return fail("is a folder, not a file");
  if (!S_ISREG(info.st_mode)) return fail("is not a regular file");
  if (static_cast<uint64_t>(info.st_size) > maxBytes)
    return fail("is larger than " + std::to_string(maxBytes) + " bytes");
  std::string text;
  text.reserve(static_cast<size_t>(info.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t got = read(fd.get(), buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      return fail(std::string("cannot read the file: ") + std::strerror(errno));
    }
    if (got == 0) break;
    // The file may grow while it is read.
    if (text.size() + static_cast<size_t>(got) > maxBytes)
      return fail("is larger than " + std::to_string(maxBytes) + " bytes");
    text.append(buffer, static_cast<size_t>(got));
  }
  return text;
}

std::optional<nlohmann::json> ParseDataJson(std::string_view text, const std::string& shown,
                                            DataErrors& errors) {
  if (TextDepth(text, kMaxJsonDepth) > kMaxJsonDepth) {
    errors.push_back({shown, "", "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels"});
    return std::nullopt;
  }
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    errors.push_back({shown, "", std::string("malformed JSON: ") + e.what()});
    return std::nullopt;
  }
}

std::optional<nlohmann::json> ReadDataJson(const std::filesystem::path& file, const std::string& shown,
                                           DataErrors& errors) {
  const auto text = ReadDataFile(file, shown, errors);
  if (!text) return std::nullopt;
  return ParseDataJson(*text, shown, errors);
}

bool JsonWithinDepth(const nlohmann::json& j, int maxDepth) {
  std::vector<std::pair<const nlohmann::json*, int>> pending{{&j, 0}};
  while (!pending.empty()) {
    const auto [value, depth] = pending.back();
    pending.pop_back();
    if (!value->is_structured()) continue;
    if (depth + 1 > maxDepth) return false;
    for (const auto& child : *value) pending.emplace_back(&child, depth + 1);
  }
  return true;
}

}  // namespace mox
