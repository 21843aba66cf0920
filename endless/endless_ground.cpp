#include "endless/endless_ground.h"

#include "endless/endless_manager_script.h"
#include "platform/engine/engine.h"
#include "platform/engine/random.h"

float EndlessGround::Stepped(float height, float step, float low, float high) {
  height += step;
  if (height >= high) height = high;
  if (height <= low) height = low;
  return height;
}

void EndlessGround::Start() {
  auto& engine = GetEngine();
  現在の高さ = EndlessManagerScript::LastGroundY;
  for (const mox::EntityRef& ref : 地面) {
    変位 = engine.GetRandom().Range(最大変位下, 最大変位上);
    現在の高さ = Stepped(現在の高さ, 変位, 生成下限, 生成上限);
    if (mox::Entity* piece = ref.Get()) piece->SetPosition({piece->Position().x, 現在の高さ});
  }
  for (size_t i = 0; i < 敵.size(); ++i) {
    const int32_t from = i < 敵LEVEL.size() ? 敵LEVEL[i] : 0;
    if (from > EndlessManagerScript::Level)
      if (mox::Entity* enemy = 敵[i].Get()) engine.Destroy(*enemy);
  }
  EndlessManagerScript::LastGroundY = 現在の高さ;
}

void EndlessGround::Update() {
  if (EndlessManagerScript::MainCameraX > GetEntity().Position().x + kRemoveBehind)
    GetEngine().Destroy(GetEntity());
}
