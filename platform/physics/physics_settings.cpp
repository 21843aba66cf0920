#include "platform/physics/physics_settings.h"

#include <string>

namespace mox {

namespace {

const char* const kFile = "project.json";

// A layer given by name or number; -1 (and an error) otherwise.
int ReadLayer(const ProjectSettings& project, const nlohmann::json& j, const std::string& path,
              DataErrors& errors) {
  if (j.is_string() && project.LayerNumber(j) >= 0) return project.LayerNumber(j);
  if (j.is_number_integer() && j.get<int>() >= 0 && j.get<int>() < 32) return j.get<int>();
  errors.push_back({kFile, path, "unknown layer " + j.dump()});
  return -1;
}

}  // namespace

PhysicsSettings PhysicsSettings::Read(const ProjectSettings& project, DataErrors& errors) {
  PhysicsSettings s;
  auto section = project.raw.find("physics");
  if (section == project.raw.end()) return s;
  if (!section->is_object()) {
    errors.push_back({kFile, "/physics", "expected an object"});
    return s;
  }
  for (auto& item : section->items()) {
    const std::string key = item.key();
    const nlohmann::json& v = item.value();
    const std::string path = "/physics/" + key;
    if (key == "gravity") {
      if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        errors.push_back({kFile, path, "expected [x, y]"});
      else
        s.gravity = {v[0].get<float>(), v[1].get<float>()};
    } else if (key == "velocityIterations" || key == "positionIterations") {
      if (!v.is_number_integer() || v.get<int>() < 1)
        errors.push_back({kFile, path, "expected a positive integer"});
      else
        (key == "velocityIterations" ? s.velocityIterations : s.positionIterations) = v.get<int>();
    } else if (key == "continuous") {
      if (!v.is_boolean())
        errors.push_back({kFile, path, "expected true or false"});
      else
        s.continuous = v.get<bool>();
    } else if (key == "ignoredLayerPairs") {
      if (!v.is_array()) {
        errors.push_back({kFile, path, "expected an array of [layer, layer] pairs"});
        continue;
      }
      for (size_t i = 0; i < v.size(); ++i) {
        const std::string p = path + "/" + std::to_string(i);
        if (!v[i].is_array() || v[i].size() != 2) {
          errors.push_back({kFile, p, "expected [layer, layer]"});
          continue;
        }
        const int a = ReadLayer(project, v[i][0], p + "/0", errors);
        const int b = ReadLayer(project, v[i][1], p + "/1", errors);
        if (a < 0 || b < 0) continue;
        s.touches[a] &= ~(1u << b);
        s.touches[b] &= ~(1u << a);
      }
    } else if (key == "tileMergeLayers") {
      if (!v.is_array()) {
        errors.push_back({kFile, path, "expected an array of layers"});
        continue;
      }
      s.tileMergeLayers = 0;
      for (size_t i = 0; i < v.size(); ++i)
        if (int layer = ReadLayer(project, v[i], path + "/" + std::to_string(i), errors); layer >= 0)
          s.tileMergeLayers |= 1u << layer;
    } else {
      errors.push_back({kFile, path, "unknown physics key \"" + key + "\""});
    }
  }
  return s;
}

uint32_t LayerMask(const ProjectSettings& project, std::initializer_list<std::string_view> layers) {
  uint32_t mask = 0;
  for (std::string_view name : layers)
    if (int n = project.LayerNumber(std::string(name)); n >= 0) mask |= 1u << n;
  return mask;
}

}  // namespace mox
