#include "endless/endless_behaviours.h"

#include "endless/endless_ads.h"
#include "endless/endless_ground.h"
#include "endless/endless_manager_script.h"
#include "endless/endless_score_write.h"
#include "endless/ranking_save.h"

void RegisterEndlessBehaviours(mox::BehaviourRegistry& r) {
  r.Add<EndlessManagerScript>("EndlessManagerScript")
      .Field("EndlessGround", &EndlessManagerScript::EndlessGround)
      .Field("EndlessGroundWidth", &EndlessManagerScript::EndlessGroundWidth)
      .Field("mainCamera", &EndlessManagerScript::mainCamera)
      .Field("このシーンのレベル", &EndlessManagerScript::このシーンのレベル)
      .Field("初期プレハブの種類", &EndlessManagerScript::初期プレハブの種類)
      .Field("種類増加変位", &EndlessManagerScript::種類増加変位)
      .Field("Debug", &EndlessManagerScript::Debug)
      .Field("debug", &EndlessManagerScript::debug)
      .Field("Score", &EndlessManagerScript::Score)
      .Field("ResultScore", &EndlessManagerScript::ResultScore)
      .Field("HiScore", &EndlessManagerScript::HiScore)
      .Field("LEVEL", &EndlessManagerScript::LEVEL);
  r.AddSharedReset(&EndlessManagerScript::ResetShared);
  r.Add<EndlessGround>("EndlessGround")
      .Field("生成下限", &EndlessGround::生成下限)
      .Field("生成上限", &EndlessGround::生成上限)
      .Field("最大変位下", &EndlessGround::最大変位下)
      .Field("最大変位上", &EndlessGround::最大変位上)
      .Field("地面", &EndlessGround::地面)
      .Field("敵", &EndlessGround::敵)
      .Field("敵LEVEL", &EndlessGround::敵LEVEL);
  r.Add<EndlessScoreWrite>("EndlessScoreWrite")
      .Field("l1", &EndlessScoreWrite::l1)
      .Field("l2", &EndlessScoreWrite::l2)
      .Field("l3", &EndlessScoreWrite::l3)
      .Field("l4", &EndlessScoreWrite::l4)
      .Field("l5", &EndlessScoreWrite::l5);
  r.Add<RankingSave>("RankingSave")
      .Field("Score", &RankingSave::Score)
      .Field("Name", &RankingSave::Name)
      .Field("stage", &RankingSave::stage)
      .Method("EndlessScoreSend", &RankingSave::EndlessScoreSend)
      .Method("EndlessScoreGet", &RankingSave::EndlessScoreGet);
  r.Add<EndlessAds>("EndlessAds")
      .Field("player", &EndlessAds::player)
      .Field("ads", &EndlessAds::ads)
      .Method("SeeAds", &EndlessAds::SeeAds)
      .Method("Debug", &EndlessAds::Debug);
}
