#pragma once
// The stage objects' registration table: blocks, switches, floors, gates, bubbles, anti-gravity bodies,
// pick-ups, timed removal, level exits, the goal orb, start cards and the ending.
#include "platform/engine/behaviour_registry.h"

void RegisterStageBehaviours(mox::BehaviourRegistry& registry);
