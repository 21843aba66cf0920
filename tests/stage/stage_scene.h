#pragma once
// A small level for the exit tests: a floor from x = -10 to 30 (top at y = 0.5), the camera, a life gauge
// stand-in and Mox, the character, standing at (0, 0.5) with the real Player behaviour; EXTRA adds
// entities (a door, an orb) as JSON objects after a comma.
#include <sstream>
#include <string>

#include "harness/test_game.h"
#include "platform/engine/behaviour.h"
#include "platform/input/input.h"
#include "platform/input/input_script.h"

namespace stage_test {

// Counts the life given back, as the life gauge keeps it.
class LifeProbe : public mox::Behaviour {
 public:
  int given = 0;
  void LifeUp(int amount) { given += amount; }
};

inline std::string StageScene(const std::string& extra) {
  return R"({"entities": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 4], "camera": {"orthographicSize": 7.9}},
    {"name": "Life", "behaviours": [{"type": "LifeProbe"}]},
    {"name": "Ground", "layer": "Ground", "position": [-10, 0], "tiles": {"rows": [")" +
         std::string(40, '#') + R"("], "cells": {"#": {}}}},
    {"name": "Mox", "tag": "Player", "layer": "Player", "position": [0, 0.5],
     "body": {"gravityScale": 2.5, "fixedRotation": true},
     "colliders": [{"shape": "capsule", "offset": [0, 0.7], "size": [0.8, 1.4], "friction": 0}],
     "behaviours": [{"type": "Player", "fields": {"mainCamera": "Main Camera", "lifeScript": "Life"}}]},
    )" + extra +
         "]}";
}

inline mox::testing::TestGameOptions StageOptions(const std::filesystem::path& data) {
  mox::testing::TestGameOptions o;
  o.gameData = data;
  o.registerExtra = [](mox::BehaviourRegistry& r) {
    r.Add<LifeProbe>("LifeProbe").Method("LifeUp", &LifeProbe::LifeUp);
  };
  return o;
}

// Plays an input script (docs/input_script.md) from now on.
inline void PlayInput(mox::Engine& engine, const std::string& text) {
  std::istringstream in(text);
  mox::DataErrors errors;
  auto script = mox::InputScript::Parse(in, "test script", errors);
  if (script) engine.System<mox::Input>()->Play(*script);
}

}  // namespace stage_test
