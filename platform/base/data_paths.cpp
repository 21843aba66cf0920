#include "platform/base/data_paths.h"

#include <cstdlib>
#include <vector>

namespace mox {

std::filesystem::path FindGameData() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  std::vector<std::filesystem::path> candidates;
  if (!ec) {
    candidates.push_back(exe.parent_path() / "data");
    candidates.push_back(exe.parent_path().parent_path() / "share" / "moxquest" / "data");
  }
  candidates.push_back(MOX_SOURCE_DATA_DIR);
  for (auto& c : candidates)
    if (std::filesystem::is_regular_file(c / "project.json", ec)) return c;
  return {};
}

std::filesystem::path UserDataDir(const std::optional<std::filesystem::path>& override) {
  if (override) return *override;
  if (const char* env = std::getenv("MOXQUEST_DATA_DIR"); env && *env) return env;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "moxquest";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "moxquest";
  return std::filesystem::current_path() / "moxquest-data";
}

}  // namespace mox
