#include "platform/engine/build_settings.h"

#include <nlohmann/json.hpp>

#include "platform/base/data_file.h"
#include "platform/engine/engine.h"

namespace mox {

std::unique_ptr<BuildSettings> BuildSettings::Load(const std::filesystem::path& file, DataErrors& errors) {
  auto settings = std::make_unique<BuildSettings>();
  const std::string name = file.filename().string();
  const auto parsed = ReadDataJson(file, name, errors);
  if (!parsed) return settings;
  const nlohmann::json& j = *parsed;
  if (!j.is_object()) {
    errors.push_back({name, "", "expected an object"});
    return settings;
  }
  auto need = [&](const char* key, auto check, const char* expected) -> const nlohmann::json* {
    auto it = j.find(key);
    if (it == j.end() || !check(*it)) {
      errors.push_back({name, std::string("/") + key, std::string("expected ") + expected});
      return nullptr;
    }
    return &*it;
  };
  auto nonEmptyString = [](const nlohmann::json& v) {
    return v.is_string() && !v.get<std::string>().empty();
  };
  if (auto v = need("storePageLink", nonEmptyString, "the store page's address"))
    settings->storePageLink_ = *v;
  if (auto v = need("adsGameId", nonEmptyString, "the ads service's game identifier"))
    settings->adsGameId_ = *v;
  if (auto v = need(
          "rewardedVideoSeconds",
          [](const nlohmann::json& x) { return x.is_number() && x.get<double>() > 0; },
          "the stand-in video's length in seconds, above 0"))
    settings->rewardedVideoSeconds_ = v->get<float>();
  if (auto v = need(
          "adsNeverReady", [](const nlohmann::json& x) { return x.is_boolean(); }, "true or false"))
    settings->adsNeverReady_ = v->get<bool>();
  for (auto& [k, v] : j.items())
    if (k != "storePageLink" && k != "adsGameId" && k != "rewardedVideoSeconds" && k != "adsNeverReady")
      errors.push_back({name, "/" + k, "unknown key \"" + k + "\""});
  return settings;
}

void InstallBuildSettings(Engine& engine) {
  DataErrors errors;
  auto settings = BuildSettings::Load(engine.Options().gameData / "build_settings.json", errors);
  for (auto& e : errors) engine.GetLog().Error(e.Text());
  engine.AddSystem(std::move(settings));
}

}  // namespace mox
