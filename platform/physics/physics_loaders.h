#pragma once
// Installs physics on an engine: reads the "physics" section of the project settings (its errors are
// logged), adds the PhysicsSystem and the loaders of the entity data keys "body", "colliders" and "tiles"
// (documented in docs/engine.md, "Physics").
namespace mox {

class Engine;

void InstallPhysics(Engine& engine);

}  // namespace mox
