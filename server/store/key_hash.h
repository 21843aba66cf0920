#pragma once

#include <string>
#include <string_view>

namespace mox::store {

// The form in which a creator's key is kept: lowercase hex SHA-256. Keys are long random strings,
// so a plain digest is enough; the raw key is never stored.
std::string hash_key(std::string_view key);

}  // namespace mox::store
