#pragma once
#include "platform/engine/behaviour_registry.h"

// The behaviours of the display settings and the vibrator.
void RegisterSettingsBehaviours(mox::BehaviourRegistry& registry);
