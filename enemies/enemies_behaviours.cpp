#include "enemies/enemies_behaviours.h"

#include "enemies/enemy1_script.h"
#include "enemies/enemy2_script.h"
#include "enemies/enemy_bullet_script.h"
#include "enemies/enemy_hp_ui.h"
#include "enemies/explosion_script.h"
#include "enemies/l5_bullet.h"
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
}
