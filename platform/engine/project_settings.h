#pragma once
// data/project.json: tags, layers with their numbers, the first scene, the physics step; subsystems read
// their own sections (layer collisions, sorting layers, input bindings) from `raw`.
#include <array>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/base/data_error.h"

namespace mox {

struct ProjectSettings {
  // What the engine can run: a frame never takes more than kMostStepsPerFrame physics steps, and a step
  // is long enough for Box2D and short enough not to tunnel through tiles.
  static constexpr double kShortestFixedStep = 0.001;
  static constexpr double kLongestFixedStep = 0.25;
  static constexpr int kMostStepsPerFrame = 64;

  std::vector<std::string> tags{"Untagged"};
  std::array<std::string, 32> layerNames{};
  std::string firstScene = "LOADING";
  float fixedStep = 0.02f;   // seconds of game time per physics step
  int maxStepsPerFrame = 8;  // a stalled frame runs at most this many steps and drops the rest
  nlohmann::json raw = nlohmann::json::object();

  // Reads FILE; problems are appended to `errors` and leave the defaults in place.
  static ProjectSettings Load(const std::filesystem::path& file, DataErrors& errors);
  int LayerNumber(const std::string& name) const;  // -1 when unknown
  const std::string& LayerName(int number) const;
  bool HasTag(const std::string& tag) const;
};

}  // namespace mox
