/*
 * Turns a key into the lowercase hex text of its SHA-256 digest, computed by OpenSSL, and throws
 * an Internal StoreError if that fails.
 */
#include "server/key_hash.h"

#include <openssl/evp.h>

#include "server/store_error.h"

namespace mox::store {

std::string hash_key(std::string_view key) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(key.data(), key.size(), digest, &length, EVP_sha256(), nullptr) != 1) {
    throw StoreError(StoreError::Kind::Internal, "SHA-256 failed");
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  // The 32 digest bytes become 64 characters, reserved up front.
  hex.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 0xf];
  }
  return hex;
}

}  // namespace mox::store
