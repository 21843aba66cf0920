#pragma once
// The game's command line: runs the game (windowed or headless), checks the data, or works on the save
// store (`save get|set|dump|import`). Returns the process exit code.
#include <functional>

#include "platform/engine/behaviour_registry.h"

namespace mox {

int RunApp(int argc, char** argv, const std::function<void(BehaviourRegistry&)>& registerBehaviours);

}  // namespace mox
