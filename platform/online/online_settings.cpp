#include "platform/online/online_settings.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/base/data_file.h"
#include "platform/base/log.h"
#include "platform/online/online_store_url.h"

namespace mox {

namespace {

// Longer than a day is a typo, not a slow network.
constexpr double kMaxTimeoutSeconds = 86400;

}  // namespace

OnlineSettings OnlineSettings::Load(const std::filesystem::path& folder, const std::string& storeUrl,
                                    Log& log) {
  OnlineSettings settings;
  settings.folder = folder;
  const std::filesystem::path file = folder / kFileName;
  std::error_code ec;
  // A store in memory (an empty folder) has no settings file.
  if (!folder.empty() &&
      std::filesystem::symlink_status(file, ec).type() != std::filesystem::file_type::not_found) {
    DataErrors errors;
    const auto json = ReadDataJson(file, file.string(), errors);
    if (!json) {
      log.Error(errors.front().Text() + "; the online settings keep their defaults");
    } else if (!json->is_object()) {
      log.Error(file.string() + " is not a JSON object; the online settings keep their defaults");
    } else {
      for (const auto& [key, value] : json->items()) {
        if (key == "storeUrl" && value.is_string() &&
            (value.get<std::string>().empty() || OnlineStoreUrl::Parse(value.get<std::string>()))) {
          settings.storeUrl = value.get<std::string>();
        } else if (key == "timeoutSeconds" && value.is_number() && value.get<double>() > 0 &&
                   value.get<double>() <= kMaxTimeoutSeconds) {
          settings.timeout =
              std::chrono::milliseconds(std::max(1LL, std::llround(value.get<double>() * 1000)));
        } else if (key == "storeUrl") {
          log.Error(file.string() + ": storeUrl must be \"\" or http://HOST[:PORT][/PATH] (or https)");
        } else if (key == "timeoutSeconds") {
          log.Error(file.string() + ": timeoutSeconds must be a number of seconds above 0, at most a day");
        } else {
          log.Error(file.string() + ": unknown setting \"" + key + "\"");
        }
      }
    }
  }
  if (!storeUrl.empty()) settings.storeUrl = storeUrl;
  return settings;
}

}  // namespace mox
