#include "enemies/orange_dragon_call.h"

#include "enemies/boss_support.h"
#include "platform/engine/engine.h"

namespace {
constexpr float kPulse = 0.1f;
}  // namespace

void OrangeDragonCall::Start() {
  auto& e = GetEntity();
  if (auto* train = GetEngine().FindWithTag("train")) enemy = train->Ref();
  if (auto* train = enemy.Get()) e.SetLocalScale({train->LocalScale().x, e.LocalScale().y});
  BOSSbreak = true;
  boss_support::Trigger(e, "Roar");
  Invoke("aaaaa", kPulse);
}

void OrangeDragonCall::aaaaa() {
  BOSSbreak = false;
}
