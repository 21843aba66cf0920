#include "platform/app/scene_scripts.h"

#include <sstream>

#include "platform/base/data_file.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"

namespace mox {

std::optional<SceneScripts> SceneScripts::Load(const std::filesystem::path& listing, DataErrors& errors) {
  const auto text = ReadDataFile(listing, listing.string(), errors);
  if (!text) return std::nullopt;
  SceneScripts out;
  const size_t before = errors.size();
  std::istringstream in(*text);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    auto fail = [&](const std::string& m) {
      errors.push_back({listing.string(), "line " + std::to_string(number), m});
    };
    std::istringstream words(line);
    std::string scene, script, extra;
    if (!(words >> scene) || scene.starts_with('#')) continue;
    if (!(words >> script) || (words >> extra)) {
      fail("expected SCENE SCRIPT");
      continue;
    }
    if (out.scripts_.contains(scene)) {
      fail("the scene \"" + scene + "\" is listed twice");
      continue;
    }
    auto played = InputScript::Load(listing.parent_path() / script, errors);
    if (played) out.scripts_.emplace(scene, Entry{script, std::move(*played)});
  }
  if (errors.size() != before) return std::nullopt;
  return out;
}

void SceneScripts::AfterFrame(Engine& engine) {
  const std::string& now = engine.ActiveScene();
  if (now == seen_) return;
  seen_ = now;
  if (const auto it = scripts_.find(now); it != scripts_.end()) {
    engine.GetLog().Info("scene " + now + ": " + it->second.file + " starts");
    engine.System<Input>()->PlayFromRest(it->second.script);
  }
}

}  // namespace mox
