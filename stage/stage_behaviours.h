#pragma once
// The stage objects' registration table: blocks, switches, floors, gates, bubbles, anti-gravity bodies,
// pick-ups and timed removal.
#include "platform/engine/behaviour_registry.h"

void RegisterStageBehaviours(mox::BehaviourRegistry& registry);
