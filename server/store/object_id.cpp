#include "server/store/object_id.h"

#include <sys/random.h>

#include <array>
#include <cerrno>

#include "server/store/store_error.h"

namespace mox::store {
namespace {

constexpr std::string_view kAlphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr std::size_t kLength = 10;

}  // namespace

std::string new_object_id() {
  std::string id;
  id.reserve(kLength);
  std::array<unsigned char, 32> random{};
  while (id.size() < kLength) {
    // getrandom blocks only until the kernel's generator is first seeded, early in boot.
    const ssize_t got = getrandom(random.data(), random.size(), 0);
    if (got < 0 && errno == EINTR) continue;
    if (got != static_cast<ssize_t>(random.size())) {
      throw StoreError(StoreError::Kind::Internal, "no secure random numbers");
    }
    for (const unsigned char byte : random) {
      // 248 = 4 × 62: bytes above it are dropped so that every character is equally likely.
      if (byte < 248 && id.size() < kLength) id += kAlphabet[byte % kAlphabet.size()];
    }
  }
  return id;
}

bool is_object_id(std::string_view text) {
  if (text.size() != kLength) return false;
  for (const char c : text) {
    if (kAlphabet.find(c) == std::string_view::npos) return false;
  }
  return true;
}

}  // namespace mox::store
