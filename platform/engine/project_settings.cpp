#include "platform/engine/project_settings.h"

#include <algorithm>

#include "platform/base/data_file.h"

namespace mox {

ProjectSettings ProjectSettings::Load(const std::filesystem::path& file, DataErrors& errors) {
  ProjectSettings s;
  s.layerNames[0] = "Default";
  const std::string name = file.string();
  const auto parsed = ReadDataJson(file, name, errors);
  if (!parsed) return s;
  const nlohmann::json& j = *parsed;
  if (!j.is_object()) {
    errors.push_back({name, "", "expected an object of settings"});
    return s;
  }
  s.raw = j;
  if (auto it = j.find("tags"); it != j.end()) {
    if (!it->is_array())
      errors.push_back({name, "/tags", "expected an array of strings"});
    else
      for (size_t i = 0; i < it->size(); ++i) {
        if (!(*it)[i].is_string())
          errors.push_back({name, "/tags/" + std::to_string(i), "expected string"});
        else if (!s.HasTag((*it)[i]))
          s.tags.push_back((*it)[i]);
      }
  }
  if (auto it = j.find("layers"); it != j.end()) {
    if (!it->is_object())
      errors.push_back({name, "/layers", "expected an object of layer numbers"});
    else
      for (auto& [layer, number] : it->items()) {
        if (!number.is_number_integer() || number.get<int>() < 0 || number.get<int>() > 31)
          errors.push_back({name, "/layers/" + layer, "expected a layer number 0 to 31"});
        else
          s.layerNames[number.get<int>()] = layer;
      }
  }
  if (auto it = j.find("firstScene"); it != j.end()) {
    if (!it->is_string())
      errors.push_back({name, "/firstScene", "expected string"});
    else
      s.firstScene = *it;
  }
  if (auto it = j.find("fixedStep"); it != j.end()) {
    if (!it->is_number() ||
        !(it->get<double>() >= kShortestFixedStep && it->get<double>() <= kLongestFixedStep))
      errors.push_back({name, "/fixedStep",
                        "expected seconds from " + std::to_string(kShortestFixedStep) + " to " +
                            std::to_string(kLongestFixedStep)});
    else
      s.fixedStep = *it;
  }
  if (auto it = j.find("maxStepsPerFrame"); it != j.end()) {
    if (!it->is_number_integer() || it->get<int64_t>() < 1 || it->get<int64_t>() > kMostStepsPerFrame)
      errors.push_back({name, "/maxStepsPerFrame",
                        "expected a whole number from 1 to " + std::to_string(kMostStepsPerFrame)});
    else
      s.maxStepsPerFrame = *it;
  }
  return s;
}

int ProjectSettings::LayerNumber(const std::string& name) const {
  for (int i = 0; i < 32; ++i)
    if (!name.empty() && layerNames[i] == name) return i;
  return -1;
}

const std::string& ProjectSettings::LayerName(int number) const {
  static const std::string none;
  return number >= 0 && number < 32 ? layerNames[number] : none;
}

bool ProjectSettings::HasTag(const std::string& tag) const {
  return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

}  // namespace mox
