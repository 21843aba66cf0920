#include "platform/online/online_key.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "platform/base/log.h"
#include "server/store/record_store.h"

namespace mox {

namespace {

namespace fs = std::filesystem;

constexpr size_t kKeyBytes = 32;
// A key file is one line; anything much longer is not one.
constexpr size_t kMaxFileBytes = 1024;

std::string SystemError(const std::string& what, const fs::path& file) {
  return what + " " + file.string() + ": " + std::strerror(errno);
}

// Closes a descriptor on every way out.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

bool RandomKey(std::string& key) {
  std::array<unsigned char, kKeyBytes> bytes{};
  size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = getrandom(bytes.data() + got, bytes.size() - got, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    got += size_t(n);
  }
  static constexpr char kHex[] = "0123456789abcdef";
  key.clear();
  for (const unsigned char byte : bytes) {
    key += kHex[byte >> 4];
    key += kHex[byte & 0xf];
  }
  return true;
}

enum class ReadResult { Found, Missing, Damaged, Failed };

ReadResult ReadKey(const fs::path& file, std::string& key, std::string& problem) {
  Descriptor fd(open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  if (fd.get() < 0) {
    if (errno == ENOENT) return ReadResult::Missing;
    problem = SystemError("cannot open", file);
    return ReadResult::Failed;
  }
  struct stat info {};
  if (fstat(fd.get(), &info) != 0) {
    problem = SystemError("cannot read", file);
    return ReadResult::Failed;
  }
  if ((info.st_mode & 077) != 0 && fchmod(fd.get(), S_IRUSR | S_IWUSR) != 0) {
    problem = SystemError("cannot make private", file);
    return ReadResult::Failed;
  }
  std::string text(kMaxFileBytes + 1, '\0');
  size_t got = 0;
  while (got < text.size()) {
    const ssize_t n = read(fd.get(), text.data() + got, text.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      problem = SystemError("cannot read", file);
      return ReadResult::Failed;
    }
    if (n == 0) break;
    got += size_t(n);
  }
  text.resize(got);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  if (!store::is_valid_key(text)) return ReadResult::Damaged;
  key = std::move(text);
  return ReadResult::Found;
}

// Writes KEY to a private temporary file and links it in as FILE, so that the key file is never seen
// half written. False with PROBLEM when that fails; EEXIST in errno when FILE appeared meanwhile.
bool PublishKey(const fs::path& file, const std::string& key, std::string& problem) {
  std::string pattern = file.string() + ".XXXXXX";
  Descriptor fd(mkostemp(pattern.data(), O_CLOEXEC));  // mkostemp makes the file 0600
  if (fd.get() < 0) {
    problem = SystemError("cannot create", pattern);
    return false;
  }
  const std::string line = key + "\n";
  const bool written =
      write(fd.get(), line.data(), line.size()) == ssize_t(line.size()) && fsync(fd.get()) == 0;
  const bool linked = written && link(pattern.c_str(), file.c_str()) == 0;
  const int linkError = errno;
  unlink(pattern.c_str());
  if (linked) return true;
  errno = linkError;
  if (errno != EEXIST) problem = SystemError(written ? "cannot create" : "cannot write", file);
  return false;
}

}  // namespace

std::optional<std::string> OnlineKey::LoadOrCreate(const fs::path& folder, Log& log, std::string& problem) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  const fs::path file = folder / kFileName;
  // Two rounds: another process may publish its key between our read and our link.
  for (int round = 0; round < 2; ++round) {
    std::string key;
    switch (ReadKey(file, key, problem)) {
      case ReadResult::Found:
        return key;
      case ReadResult::Failed:
        return std::nullopt;
      case ReadResult::Damaged: {
        const fs::path aside = folder / (std::string(kFileName) + ".damaged");
        fs::rename(file, aside, ec);
        if (ec) {
          problem = "cannot move aside the damaged " + file.string() + ": " + ec.message();
          return std::nullopt;
        }
        log.Error("the online key in " + file.string() + " was damaged and is kept as " + aside.string() +
                  "; a new key is made, and records made with the old one can no longer be changed");
        break;
      }
      case ReadResult::Missing:
        break;
    }
    if (!RandomKey(key)) {
      problem = "no random numbers for a new online key: " + std::string(std::strerror(errno));
      return std::nullopt;
    }
    if (PublishKey(file, key, problem)) return key;
    if (errno != EEXIST) return std::nullopt;
  }
  problem = "the online key file " + file.string() + " keeps changing";
  return std::nullopt;
}

}  // namespace mox
