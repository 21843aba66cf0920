#include "core/game_behaviours.h"

void RegisterGameBehaviours(mox::BehaviourRegistry&) {}
