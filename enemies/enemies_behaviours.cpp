#include "enemies/enemies_behaviours.h"

#include "enemies/enemy1_script.h"

void RegisterEnemiesBehaviours(mox::BehaviourRegistry& r) {
  r.Add<Enemy1Script>("Enemy1Script")
      .Field("speed", &Enemy1Script::speed)
      .Field("life", &Enemy1Script::life)
      .Field("explosion", &Enemy1Script::explosion)
      .Field("explosion2", &Enemy1Script::explosion2)
      .Field("attackPoint", &Enemy1Script::attackPoint)
      .Field("scorePoint", &Enemy1Script::scorePoint)
      .Field("EasyDestroy", &Enemy1Script::EasyDestroy)
      .Field("upscore", &Enemy1Script::upscore)
      .Field("lifeScript", &Enemy1Script::lifeScript)
      .Field("Score", &Enemy1Script::Score)
      .Field("UpScore", &Enemy1Script::UpScore)
      .Field("Endless", &Enemy1Script::Endless);
  r.AddSharedReset(&Enemy1Script::ResetShared);
}
