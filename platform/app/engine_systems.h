#pragma once
// Installs the engine's systems (cameras, physics, drawing, input, audio) and their data loaders on a new
// engine, before its first scene. The game and the test harness both go through here, so tests run the
// same systems the game does.
#include "platform/engine/engine_system.h"

namespace mox {

class Engine;

void InstallSystems(Engine& engine, const SystemOptions& options);

}  // namespace mox
