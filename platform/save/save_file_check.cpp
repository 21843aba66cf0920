#include "platform/save/save_file_check.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

namespace mox::save_check {
namespace {

namespace fs = std::filesystem;

constexpr char kMagic[] = "SQLite format 3";  // with its terminating NUL: the file's first 16 bytes
constexpr size_t kHeaderBytes = 100;
constexpr size_t kWalHeaderBytes = 32;
constexpr size_t kFrameHeaderBytes = 24;
constexpr uint32_t kWalMagicLittle = 0x377f0682;
constexpr uint32_t kWalMagicBig = 0x377f0683;
constexpr uint32_t kWalVersion = 3007000;
// A log this long has been checkpointed by nobody for ages; it is left to SQLite unread.
constexpr uint64_t kLongestWalChecked = uint64_t{256} << 20;

uint32_t Big32(const unsigned char* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

class Fd {
 public:
  explicit Fd(const fs::path& file) : fd_(open(file.c_str(), O_RDONLY | O_CLOEXEC)) {}
  ~Fd() {
    if (fd_ >= 0) close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Reads up to SIZE bytes at OFFSET; false (with errno) on an error.
bool ReadAt(int fd, unsigned char* out, size_t size, uint64_t offset, size_t& got) {
  got = 0;
  while (got < size) {
    const ssize_t n = pread(fd, out + got, size - got, static_cast<off_t>(offset + got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  return true;
}

// SQLite's running checksum over DATA (a multiple of 8 bytes), in the byte order the log's magic names.
void Checksum(const unsigned char* data, size_t size, bool bigEndian, uint32_t& s0, uint32_t& s1) {
  for (size_t i = 0; i + 8 <= size; i += 8) {
    uint32_t x0, x1;
    if (bigEndian) {
      x0 = Big32(data + i);
      x1 = Big32(data + i + 4);
    } else {
      std::memcpy(&x0, data + i, 4);
      std::memcpy(&x1, data + i + 4, 4);
    }
    s0 += x0 + s1;
    s1 += x1 + s0;
  }
}

}  // namespace

FileVerdict CheckMainFile(const fs::path& file, bool walFrames) {
  FileVerdict verdict;
  Fd fd(file);
  if (fd.get() < 0) {
    if (errno != ENOENT && errno != ENOTDIR) {
      verdict.readable = false;
      verdict.problem = std::strerror(errno);
    }
    return verdict;
  }
  struct stat info {};
  unsigned char header[kHeaderBytes] = {};
  size_t got = 0;
  if (fstat(fd.get(), &info) != 0 || !ReadAt(fd.get(), header, sizeof header, 0, got)) {
    verdict.readable = false;
    verdict.problem = std::strerror(errno);
    return verdict;
  }
  if (got == 0) return verdict;  // an empty file is an empty database
  if (got < sizeof kMagic || std::memcmp(header, kMagic, sizeof kMagic) != 0) {
    verdict.damage = "not an SQLite database";
    return verdict;
  }
  const uint64_t size = static_cast<uint64_t>(info.st_size);
  uint32_t pageSize = uint32_t(header[16]) << 8 | header[17];
  if (pageSize == 1) pageSize = 65536;
  if (got < kHeaderBytes || pageSize < 512 || (pageSize & (pageSize - 1)) != 0) {
    verdict.damage = "the header is damaged (no valid page size)";
    return verdict;
  }
  if (size % pageSize != 0) {
    verdict.damage = "the file is " + std::to_string(size) + " bytes, not a whole number of " +
                     std::to_string(pageSize) + "-byte pages: it was cut or padded";
    return verdict;
  }
  // The header's page count is exact when its "valid for" stamp matches the change counter; a log with
  // newer pages may still be copying them in, so the count only convicts a file that has none.
  const uint32_t pages = Big32(header + 28);
  if (!walFrames && pages > 0 && Big32(header + 92) == Big32(header + 24) &&
      uint64_t{pages} * pageSize > size)
    verdict.damage = "the file holds " + std::to_string(size / pageSize) + " of its " +
                     std::to_string(pages) + " pages: it was cut";
  return verdict;
}

WalVerdict CheckWal(const fs::path& wal) {
  WalVerdict verdict;
  Fd fd(wal);
  if (fd.get() < 0) {
    if (errno != ENOENT && errno != ENOTDIR) {
      verdict.kind = WalVerdict::kUnreadable;
      verdict.problem = std::strerror(errno);
    }
    return verdict;
  }
  struct stat info {};
  if (fstat(fd.get(), &info) != 0) {
    verdict.kind = WalVerdict::kUnreadable;
    verdict.problem = std::strerror(errno);
    return verdict;
  }
  const uint64_t size = static_cast<uint64_t>(info.st_size);
  // SQLite treats a log shorter than its header as empty, and so does a fresh one.
  if (size < kWalHeaderBytes) return verdict;
  if (size > kLongestWalChecked) {
    verdict.kind = WalVerdict::kWhole;
    return verdict;
  }
  std::vector<unsigned char> bytes(size);
  size_t got = 0;
  if (!ReadAt(fd.get(), bytes.data(), bytes.size(), 0, got)) {
    verdict.kind = WalVerdict::kUnreadable;
    verdict.problem = std::strerror(errno);
    return verdict;
  }
  bytes.resize(got);
  if (bytes.size() < kWalHeaderBytes) return verdict;
  const unsigned char* h = bytes.data();
  const uint32_t magic = Big32(h);
  const uint32_t pageSize = Big32(h + 8);
  const bool bigEndian = magic == kWalMagicBig;
  uint32_t s0 = 0, s1 = 0;
  if (magic == kWalMagicLittle || magic == kWalMagicBig) Checksum(h, 24, bigEndian, s0, s1);
  if ((magic != kWalMagicLittle && magic != kWalMagicBig) || Big32(h + 4) != kWalVersion || pageSize < 512 ||
      pageSize > 65536 || (pageSize & (pageSize - 1)) != 0 || s0 != Big32(h + 24) || s1 != Big32(h + 28)) {
    verdict.kind = WalVerdict::kGarbage;
    verdict.problem = "its header is not a write-ahead log's";
    return verdict;
  }
  const uint32_t salt1 = Big32(h + 16), salt2 = Big32(h + 20);
  const size_t frameBytes = kFrameHeaderBytes + pageSize;
  size_t offset = kWalHeaderBytes;
  size_t committedEnd = offset;
  uint64_t frames = 0;
  bool ours = false;  // the frame after the last commit carries this log's salts
  while (offset < bytes.size()) {
    const unsigned char* f = bytes.data() + offset;
    if (bytes.size() - offset < kFrameHeaderBytes) {
      ours = true;  // too short to say whose; a stop mid-write leaves this
      break;
    }
    if (Big32(f + 8) != salt1 || Big32(f + 12) != salt2) break;  // left over from before the log restarted
    ours = true;
    if (bytes.size() - offset < frameBytes || Big32(f) == 0) break;
    uint32_t c0 = s0, c1 = s1;
    Checksum(f, 8, bigEndian, c0, c1);
    Checksum(f + kFrameHeaderBytes, pageSize, bigEndian, c0, c1);
    if (c0 != Big32(f + 16) || c1 != Big32(f + 20)) break;
    s0 = c0;
    s1 = c1;
    offset += frameBytes;
    ++frames;
    ours = false;
    if (Big32(f + 4) != 0) {
      committedEnd = offset;
      verdict.validFrames = frames;
    }
  }
  verdict.kind = WalVerdict::kWhole;
  if (offset > committedEnd || ours) {
    verdict.kind = WalVerdict::kUnfinished;
    const size_t end = ours ? std::min(bytes.size(), offset + frameBytes) : offset;
    verdict.droppedBytes = end - committedEnd;
  }
  return verdict;
}

bool StoreInUse(const fs::path& file, bool& known) {
  known = false;
  std::vector<std::string> ids;
  for (const std::string& path : {file.string(), file.string() + "-shm"}) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) continue;
    char id[64];
    std::snprintf(id, sizeof id, "%02x:%02x:%llu", major(info.st_dev), minor(info.st_dev),
                  static_cast<unsigned long long>(info.st_ino));
    ids.emplace_back(id);
  }
  std::ifstream locks("/proc/locks");
  if (!locks) return false;
  known = true;
  if (ids.empty()) return false;
  std::string line;
  while (std::getline(locks, line)) {
    std::istringstream words(line);
    std::string word;
    while (words >> word)
      for (const auto& id : ids)
        if (word == id) return true;
  }
  return false;
}

}  // namespace mox::save_check
