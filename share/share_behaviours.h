#pragma once
#include "platform/engine/behaviour_registry.h"

// The behaviours that share story progress and endless runs.
void RegisterShareBehaviours(mox::BehaviourRegistry& registry);
