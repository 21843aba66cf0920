#include "game/game_behaviours.h"

#include "core/core_behaviours.h"
#include "enemies/enemies_behaviours.h"
#include "player/player_behaviours.h"
#include "score/score_behaviours.h"
#include "settings/settings_behaviours.h"
#include "stage/stage_behaviours.h"

void RegisterGameBehaviours(mox::BehaviourRegistry& registry) {
  RegisterCoreBehaviours(registry);
  RegisterScoreBehaviours(registry);
  RegisterPlayerBehaviours(registry);
  RegisterSettingsBehaviours(registry);
  RegisterStageBehaviours(registry);
  RegisterEnemiesBehaviours(registry);
}
