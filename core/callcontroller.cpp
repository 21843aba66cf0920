#include "core/callcontroller.h"

#include "core/scene_names.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"

void Callcontroller::Update() {
  const float dt = GetEngine().GetTime().deltaTime;
  timer += dt;
  auto* input = GetEngine().System<mox::Input>();
  if (input && (input->AnyKey() || input->TouchCount() > 0)) {
    // `timer` serves both timed transitions, so with the idle one enabled, input restarts the
    // forced one's wait too.
    if (無操作時間遷移) timer = 0;
    長押しtimer += dt;
  } else {
    長押しtimer = 0;
  }
  if (無操作時間遷移 && timer >= 無操作時間遷移までの時間) LoadTarget();
  if (強制時間遷移 && timer >= 強制時間遷移までの時間) LoadTarget();
  if (タッチ遷移 && 長押しtimer >= 長押し判別時間) LoadTarget();
}

void Callcontroller::LoadTarget() {
  GetEngine().LoadScene(タイトルに遷移 ? scenes::kTitle : 遷移先scene名);
}
