#pragma once
// The enemies' registration table: walkers and flyers, shots, cannon barrels, shooters, explosions and
// the boss life bar.
#include "platform/engine/behaviour_registry.h"

void RegisterEnemiesBehaviours(mox::BehaviourRegistry& registry);
