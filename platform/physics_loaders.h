#pragma once
// Installs physics and visibility on an engine: reads the "physics" section of the project settings (its
// errors are logged), adds the PhysicsSystem and the VisibilitySystem, and the loaders of the entity data
// keys "body", "colliders", "tiles" and "bounds" (documented in docs/engine.md, "Physics").
namespace mox {

class Engine;

void InstallPhysics(Engine& engine);

}  // namespace mox
