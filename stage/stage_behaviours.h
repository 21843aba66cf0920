#pragma once
#include "platform/engine/behaviour_registry.h"

// The behaviours of stage objects: blocks, floors and pick-ups.
void RegisterStageBehaviours(mox::BehaviourRegistry& registry);
