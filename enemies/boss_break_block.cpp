#include "enemies/boss_break_block.h"

#include "core/scene_names.h"
#include "enemies/arrai_hontai_script.h"
#include "enemies/enemy1_script.h"
#include "enemies/enemy_boss3_script.h"
#include "enemies/orange_dragon_call.h"
#include "platform/engine/engine.h"

namespace {
// The arm boss's and the level-3 boss's own scenes.
const std::string kArmBossScene = scenes::Section(27);
const std::string kBoss3Scene = scenes::Section(39);
}  // namespace

bool BossBreakBlock::Opens(mox::Engine& engine) {
  const std::string& scene = engine.ActiveScene();
  return Enemy1Script::BOSSbreak || (OrangeDragonCall::BOSSbreak && scene == scenes::kLevel4Boss) ||
         (ArraiHontaiScript::BOSSbreak && scene == kArmBossScene) ||
         (EnemyBoss3Script::BOSSbreak && scene == kBoss3Scene);
}

void BossBreakBlock::Update() {
  if (Opens(GetEngine())) GetEngine().Destroy(GetEntity());
}
