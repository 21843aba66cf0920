#pragma once
// Endless mode's registration table: the run generator and its segments, the best distances, the online
// ranking and the revival video.
#include "platform/engine/behaviour_registry.h"

void RegisterEndlessBehaviours(mox::BehaviourRegistry& registry);
