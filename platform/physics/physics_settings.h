#pragma once
// The "physics" section of data/project.json: gravity, solver iterations, which layer pairs never touch,
// and which layers tile blocks merge into larger colliders.
//
//   "physics": {"gravity": [0, -9.81], "velocityIterations": 8, "positionIterations": 3, "continuous": false,
//               "ignoredLayerPairs": [["Player", "UI"], ...], "tileMergeLayers": ["Ground", ...]}
//
// Every key is optional. Without "ignoredLayerPairs" every layer touches every layer; without
// "tileMergeLayers" tiles on every layer merge. "continuous" sweeps every moving body against static
// colliders each step so that nothing tunnels through them, and bodies marked "continuous" against
// moving bodies too; it is off by default, as bodies slower than 2 units a step cannot tunnel through a
// tile.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "platform/base/data_error.h"
#include "platform/base/vec2.h"
#include "platform/engine/project_settings.h"

namespace mox {

struct PhysicsSettings {
  Vec2 gravity{0, -9.81f};  // units per second squared
  int velocityIterations = 8;
  int positionIterations = 3;
  bool continuous = false;
  std::array<uint32_t, 32> touches;  // bit j of touches[i]: layers i and j collide and overlap
  uint32_t tileMergeLayers = ~0u;

  PhysicsSettings() { touches.fill(~0u); }
  // Reads the section from the project's raw JSON; problems are appended to ERRORS (file "project.json").
  static PhysicsSettings Read(const ProjectSettings& project, DataErrors& errors);
  bool Touch(int layerA, int layerB) const { return (touches[layerA & 31] >> (layerB & 31)) & 1u; }
  bool MergesTiles(int layer) const { return (tileMergeLayers >> (layer & 31)) & 1u; }
};

// A layer mask (bit N for layer N) from layer names; unknown names add nothing.
uint32_t LayerMask(const ProjectSettings& project, std::initializer_list<std::string_view> layers);

}  // namespace mox
