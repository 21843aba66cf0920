#pragma once
#include "platform/engine/behaviour_registry.h"

// Registers every behaviour of the game, folder by folder.
void RegisterGameBehaviours(mox::BehaviourRegistry& registry);
