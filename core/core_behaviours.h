#pragma once
#include "platform/engine/behaviour_registry.h"

// The behaviours of game state, persistence and scene flow.
void RegisterCoreBehaviours(mox::BehaviourRegistry& registry);
