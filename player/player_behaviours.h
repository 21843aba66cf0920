#pragma once
#include "platform/engine/behaviour_registry.h"

// The player character, its shot, the camera's scroll helpers and the shared state they keep.
void RegisterPlayerBehaviours(mox::BehaviourRegistry& registry);
