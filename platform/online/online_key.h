#pragma once
// The installation's secret key for the online store. The store lets only the key that created a
// record change its fields, so that a course can be overwritten by its uploader alone, even when two
// installations share a user ID. Made once, from the kernel's random source, and kept in its own file in
// the player's folder, readable by the user alone; it is never written to the save store or the log.
// Any thread; two processes making the key at the same time end up with the same one.
#include <filesystem>
#include <optional>
#include <string>

namespace mox {

class Log;

class OnlineKey {
 public:
  static constexpr const char* kFileName = "online_key";

  // The key in FOLDER/online_key, made first when the file does not exist: 32 random bytes as 64 hex
  // digits, in a new file with permissions 0600 (wider permissions on an existing file are narrowed).
  // A file that does not hold a key is renamed to online_key.damaged, logged, and a new key made.
  // nullopt, with PROBLEM set, when the file cannot be read or made.
  static std::optional<std::string> LoadOrCreate(const std::filesystem::path& folder, Log& log,
                                                 std::string& problem);
};

}  // namespace mox
