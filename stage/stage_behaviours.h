#pragma once
#include "platform/engine/behaviour_registry.h"

// The behaviours of stage objects, pick-ups, level exits, the goal orb, start cards and the ending.
void RegisterStageBehaviours(mox::BehaviourRegistry& registry);
