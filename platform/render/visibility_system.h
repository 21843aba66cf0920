#pragma once
// Which entities each camera sees, worked out every frame from the cameras' positions and view sizes,
// with or without a window. After the frame's updates it calls OnWillRenderObject(camera) on the
// behaviours of every active entity with a drawn extent inside a camera's view, once per camera that
// sees it (cameras in increasing depth), and OnBecameInvisible on those that some camera saw in the
// last frame and none sees now. The drawn extent is the entity's VisibilityBounds, else the box around
// its colliders, else the box around its tile block. Views and extents are compared as axis-aligned
// boxes; the camera's rotation is ignored. Main thread only.
#include <unordered_set>

#include "platform/engine/engine_system.h"
#include "platform/engine/entity_ref.h"

namespace mox {

class Engine;

// Adds the VisibilitySystem and the loader of the entity data key "bounds" ({"size": [w, h], "offset":
// [x, y]}, a VisibilityBounds). Goes after physics, whose colliders and tile blocks give the extents.
void InstallVisibility(Engine& engine);

class VisibilitySystem : public EngineSystem {
 public:
  explicit VisibilitySystem(Engine& engine) : engine_(engine) {}
  void LateFrame() override;

 private:
  Engine& engine_;
  std::unordered_set<EntityId> seen_;  // visible to some camera in the last frame
};

}  // namespace mox
