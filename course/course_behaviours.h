#pragma once
#include "platform/engine/behaviour_registry.h"

// The course grid, its editor and the play of a painted course.
void RegisterCourseBehaviours(mox::BehaviourRegistry& registry);
