#pragma once
// Reading the game's data files and the player's own files. Every way a read can fail (missing, a folder,
// not permitted, an I/O error midway, too large, nested too deep, not JSON) becomes a DataError naming the
// file; nothing here throws or aborts. Pure functions; any thread.
#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/data_error.h"

namespace mox {

// Far above any data file or backup the game writes; a longer file is a mistake (or /dev/zero).
inline constexpr size_t kMaxDataFileBytes = size_t{64} << 20;
// Arrays and objects nested deeper than this are refused: the game's files stay under 16, and everything
// that walks a JSON value (copies, printing, the scene planner) recurses once per level.
inline constexpr int kMaxJsonDepth = 64;

// The whole content of FILE, or nullopt with an error for SHOWN (the name the player knows the file by).
std::optional<std::string> ReadDataFile(const std::filesystem::path& file, const std::string& shown,
                                        DataErrors& errors, size_t maxBytes = kMaxDataFileBytes);
// TEXT as JSON nested at most kMaxJsonDepth deep; errors name SHOWN.
std::optional<nlohmann::json> ParseDataJson(std::string_view text, const std::string& shown,
                                            DataErrors& errors);
// Both of the above.
std::optional<nlohmann::json> ReadDataJson(const std::filesystem::path& file, const std::string& shown,
                                           DataErrors& errors);
// Whether J nests arrays and objects at most MAX_DEPTH deep (a scalar has depth 0). Walks without
// recursion, so it is safe on any value.
bool JsonWithinDepth(const nlohmann::json& j, int maxDepth);

}  // namespace mox
