#pragma once
#include "platform/engine/behaviour_registry.h"

// The behaviours of score, coins, the clock and results.
void RegisterScoreBehaviours(mox::BehaviourRegistry& registry);
