#include "enemies/enemies_behaviours.h"

#include "enemies/arrai_hontai_script.h"
#include "enemies/array_arm_script.h"
#include "enemies/boss_break_block.h"
#include "enemies/boss_exit_sign.h"
#include "enemies/enemy1_script.h"
#include "enemies/enemy2_script.h"
#include "enemies/enemy_boss3_script.h"
#include "enemies/enemy_bullet_script.h"
#include "enemies/enemy_hp_ui.h"
#include "enemies/explosion_script.h"
#include "enemies/l4_boss.h"
#include "enemies/l4_boss_break_script.h"
#include "enemies/l4_boss_bullet_check.h"
#include "enemies/l4_boss_landing_mark.h"
#include "enemies/l4_boss_player_check.h"
#include "enemies/l4_boss_wall_check.h"
#include "enemies/l5_boss_body.h"
#include "enemies/l5_bullet.h"
#include "enemies/orange_dragon_call.h"
#include "enemies/periodic_shooter.h"
#include "enemies/taihoh.h"

void RegisterEnemiesBehaviours(mox::BehaviourRegistry& r) {
  r.Add<Enemy1Script>("Enemy1Script")
      .Field("speed", &Enemy1Script::speed)
      .Field("life", &Enemy1Script::life)
      .Field("explosion", &Enemy1Script::explosion)
      .Field("explosion2", &Enemy1Script::explosion2)
      .Field("attackPoint", &Enemy1Script::attackPoint)
      .Field("scorePoint", &Enemy1Script::scorePoint)
      .Field("BOSS", &Enemy1Script::BOSS)
      .Field("SEMIBOSS", &Enemy1Script::SEMIBOSS)
      .Field("EasyDestroy", &Enemy1Script::EasyDestroy)
      .Field("upscore", &Enemy1Script::upscore)
      .Field("coin", &Enemy1Script::coin)
      .Field("lifeScript", &Enemy1Script::lifeScript)
      .Field("Score", &Enemy1Script::Score)
      .Field("UpScore", &Enemy1Script::UpScore)
      .Field("Endless", &Enemy1Script::Endless)
      .Field("EneUI", &Enemy1Script::EneUI)
      .Method("Switchoff", &Enemy1Script::Switchoff);
  r.AddSharedReset(&Enemy1Script::ResetShared);
  r.Add<Enemy2Script>("Enemy2Script")
      .Field("speed", &Enemy2Script::speed)
      .Field("speedy", &Enemy2Script::speedy)
      .Field("life", &Enemy2Script::life)
      .Field("explosion", &Enemy2Script::explosion)
      .Field("explosion2", &Enemy2Script::explosion2)
      .Field("attackPoint", &Enemy2Script::attackPoint)
      .Field("scorePoint", &Enemy2Script::scorePoint)
      .Field("BOSS", &Enemy2Script::BOSS)
      .Field("coin", &Enemy2Script::coin)
      .Field("lifeScript", &Enemy2Script::lifeScript)
      .Field("Score", &Enemy2Script::Score)
      .Field("UpScore", &Enemy2Script::UpScore)
      .Field("upscore", &Enemy2Script::upscore);
  r.AddSharedReset(&Enemy2Script::ResetShared);
  r.Add<EnemyBulletScript>("EnemyBulletScript")
      .Field("speed", &EnemyBulletScript::speed)
      .Field("lifeScript", &EnemyBulletScript::lifeScript)
      .Field("attackPoint", &EnemyBulletScript::attackPoint);
  r.Add<taihoh>("taihoh");
  r.Add<発射テスト>("発射テスト")
      .Field("speed", &発射テスト::speed)
      .Field("wait", &発射テスト::wait)
      .Field("a", &発射テスト::a)
      .Field("b", &発射テスト::b)
      .Field("c", &発射テスト::c)
      .Field("d", &発射テスト::d)
      .Field("bullet", &発射テスト::bullet);
  r.Add<ExplosionScript>("ExplosionScript").Method("DeleteExplosion", &ExplosionScript::DeleteExplosion);
  r.Add<EnemyHpUI>("EnemyHpUI")
      .Field("back", &EnemyHpUI::back)
      .Field("text", &EnemyHpUI::text)
      .Method("SetUIdata", &EnemyHpUI::SetUIdata)
      .Method("SendUIdata", &EnemyHpUI::SendUIdata);
  r.Add<L5bullet>("L5bullet").Field("speed", &L5bullet::speed).Field("attackPoint", &L5bullet::attackPoint);
  r.Add<ArraiHontaiScript>("ArraiHontaiScript")
      .Field("Arrayh", &ArraiHontaiScript::Arrayh)
      .Field("Arrayhright", &ArraiHontaiScript::Arrayhright)
      .Field("Arrayhand", &ArraiHontaiScript::Arrayhand)
      .Field("Arrayhand2", &ArraiHontaiScript::Arrayhand2)
      .Field("HandCalled", &ArraiHontaiScript::HandCalled)
      .Field("explosion", &ArraiHontaiScript::explosion)
      .Field("life", &ArraiHontaiScript::life)
      .Field("scorePoint", &ArraiHontaiScript::scorePoint)
      .Field("attackPoint", &ArraiHontaiScript::attackPoint)
      .Field("lifeScript", &ArraiHontaiScript::lifeScript)
      .Field("Player", &ArraiHontaiScript::Player)
      .Field("Score", &ArraiHontaiScript::Score)
      .Field("BOSS", &ArraiHontaiScript::BOSS)
      .Field("NODEATH", &ArraiHontaiScript::NODEATH)
      .Field("UpScore", &ArraiHontaiScript::UpScore)
      .Field("upscore", &ArraiHontaiScript::upscore)
      .Field("EneUI", &ArraiHontaiScript::EneUI)
      .Method("CallArrayh", &ArraiHontaiScript::CallArrayh)
      .Method("CallArrayhright", &ArraiHontaiScript::CallArrayhright)
      .Method("CallArrayHand", &ArraiHontaiScript::CallArrayHand)
      .Method("CallArrayHand2", &ArraiHontaiScript::CallArrayHand2)
      .Method("Switchoff", &ArraiHontaiScript::Switchoff);
  r.Add<ArrayArmScript>("ArrayArmScript")
      .Field("explosion", &ArrayArmScript::explosion)
      .Field("lifeScript", &ArrayArmScript::lifeScript)
      .Field("Hand", &ArrayArmScript::Hand)
      .Field("attackPoint", &ArrayArmScript::attackPoint)
      .Field("scorePoint", &ArrayArmScript::scorePoint)
      .Field("x", &ArrayArmScript::x)
      .Field("y", &ArrayArmScript::y)
      .Method("Setup", &ArrayArmScript::Setup);
  r.AddSharedReset(&ArrayArmScript::ResetShared);
  r.Add<EnemyBoss3Script>("EnemyBoss3Script")
      .Field("speed", &EnemyBoss3Script::speed)
      .Field("life", &EnemyBoss3Script::life)
      .Field("explosion", &EnemyBoss3Script::explosion)
      .Field("explosion2", &EnemyBoss3Script::explosion2)
      .Field("attackPoint", &EnemyBoss3Script::attackPoint)
      .Field("scorePoint", &EnemyBoss3Script::scorePoint)
      .Field("SEMIBOSS", &EnemyBoss3Script::SEMIBOSS)
      .Field("enemybullet", &EnemyBoss3Script::enemybullet)
      .Field("coin", &EnemyBoss3Script::coin)
      .Field("lifeScript", &EnemyBoss3Script::lifeScript)
      .Field("Score", &EnemyBoss3Script::Score)
      .Field("UpScore", &EnemyBoss3Script::UpScore)
      .Field("EneUI", &EnemyBoss3Script::EneUI)
      .Field("upscore", &EnemyBoss3Script::upscore)
      .Method("Switchoff", &EnemyBoss3Script::Switchoff);
  r.Add<BossBreakBlock>("BossBreakBlock");
  r.Add<L4Boss>("L4Boss")
      .Field("speed", &L4Boss::speed)
      .Field("life", &L4Boss::life)
      .Field("jumpPower", &L4Boss::jumpPower)
      .Field("explosion", &L4Boss::explosion)
      .Field("explosion2", &L4Boss::explosion2)
      .Field("Break", &L4Boss::Break)
      .Field("attackPoint", &L4Boss::attackPoint)
      .Field("scorePoint", &L4Boss::scorePoint)
      .Field("coin", &L4Boss::coin)
      .Field("lifeScript", &L4Boss::lifeScript)
      .Field("Score", &L4Boss::Score)
      .Field("Player", &L4Boss::Player)
      .Field("groundLayer", &L4Boss::groundLayer)
      .Field("jump", &L4Boss::jump)
      .Field("EneUI", &L4Boss::EneUI);
  r.AddSharedReset(&L4Boss::ResetShared);
  r.Add<L4BossBulletCheck>("L4BossBulletCheck")
      .Field("bullet", &L4BossBulletCheck::bullet)
      .Method("Switchoff", &L4BossBulletCheck::Switchoff);
  r.AddSharedReset(&L4BossBulletCheck::ResetShared);
  r.Add<L4BossPlayerCheck>("L4BossPlayerCheck").Method("Switchoff", &L4BossPlayerCheck::Switchoff);
  r.AddSharedReset(&L4BossPlayerCheck::ResetShared);
  r.Add<L4BossWallCheck>("L4BossWallCheck").Method("Switchoff", &L4BossWallCheck::Switchoff);
  r.AddSharedReset(&L4BossWallCheck::ResetShared);
  r.Add<L4BossBreakScript>("L4BossBreakScript")
      .Field("speed", &L4BossBreakScript::speed)
      .Field("groundLayer", &L4BossBreakScript::groundLayer)
      .Field("explosion", &L4BossBreakScript::explosion)
      .Field("trueboss", &L4BossBreakScript::trueboss)
      .Field("OrangeDragon", &L4BossBreakScript::OrangeDragon)
      .Field("StageClearUI", &L4BossBreakScript::StageClearUI)
      .Method("BR3", &L4BossBreakScript::BR3)
      .Method("BR4", &L4BossBreakScript::BR4)
      .Method("BR5", &L4BossBreakScript::BR5)
      .Method("TrueBoss", &L4BossBreakScript::TrueBoss);
  r.Add<OrangeDragonCall>("OrangeDragonCall").Method("aaaaa", &OrangeDragonCall::aaaaa);
  r.Add<L5Boss本体>("L5Boss本体")
      .Field("explosion", &L5Boss本体::explosion)
      .Field("explosion2", &L5Boss本体::explosion2)
      .Field("explosionNormal", &L5Boss本体::explosionNormal)
      .Field("life", &L5Boss本体::life)
      .Field("attackPoint", &L5Boss本体::attackPoint)
      .Field("scorePoint", &L5Boss本体::scorePoint)
      .Field("coin", &L5Boss本体::coin)
      .Field("lifeScript", &L5Boss本体::lifeScript)
      .Field("Score", &L5Boss本体::Score)
      .Field("UpScore", &L5Boss本体::UpScore)
      .Field("whiteout", &L5Boss本体::whiteout)
      .Field("EneUI", &L5Boss本体::EneUI)
      .Method("Switchoff", &L5Boss本体::Switchoff);
  r.Add<L4BossLandingMark>("L4BossLandingMark")
      .Field("groundLayer", &L4BossLandingMark::groundLayer)
      .Field("wallLayer", &L4BossLandingMark::wallLayer)
      .Field("halfWidth", &L4BossLandingMark::halfWidth);
  r.Add<BossExitSign>("BossExitSign");
}
