#include "stage/stage_behaviours.h"

#include "stage/auto_destroy.h"
#include "stage/floor_shuttle.h"
#include "stage/item_script.h"

void RegisterStageBehaviours(mox::BehaviourRegistry& r) {
  r.Add<ItemScript>("ItemScript")
      .Field("healPoint", &ItemScript::healPoint)
      .Field("scorePoint", &ItemScript::scorePoint)
      .Field("coin", &ItemScript::coin)
      .Field("lifeScript", &ItemScript::lifeScript)
      .Field("Score", &ItemScript::Score)
      .Field("Coin", &ItemScript::Coin)
      .Field("ScoreUpUI", &ItemScript::ScoreUpUI);
  r.Add<AutoDestroy>("AutoDestroy").Field("Destroytime", &AutoDestroy::Destroytime);
  r.Add<FloorShuttle>("FloorShuttle")
      .Field("offsetX", &FloorShuttle::offsetX)
      .Field("offsetY", &FloorShuttle::offsetY)
      .Field("speed", &FloorShuttle::speed)
      .Field("wait", &FloorShuttle::wait);
}
