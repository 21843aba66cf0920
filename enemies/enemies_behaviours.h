#pragma once
#include "platform/engine/behaviour_registry.h"

// The behaviours of enemies and hazards.
void RegisterEnemiesBehaviours(mox::BehaviourRegistry& registry);
