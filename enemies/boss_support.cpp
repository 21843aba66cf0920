#include "enemies/boss_support.h"

#include "platform/physics/physics_system.h"
#include "platform/render/animator.h"

namespace boss_support {

void ToBar(const mox::EntityRef& bar, const char* message, int life) {
  if (mox::Entity* e = bar.Get(); e && !e->IsDestroyed()) e->SendMessage(message, life);
}

mox::Entity* SpawnAt(mox::Engine& engine, const mox::TemplateRef& what, const mox::Entity& at,
                     mox::Vec2 offset) {
  return engine.Spawn(what, at.Position() + offset, at.Rotation());
}

uint32_t MaskOf(const mox::Engine& engine, const std::vector<std::string>& layers) {
  uint32_t mask = 0;
  for (const auto& name : layers) {
    const int n = engine.Project().LayerNumber(name);
    if (n >= 0) mask |= 1u << n;
  }
  return mask;
}

bool Grounded(mox::Engine& engine, const mox::Entity& at, uint32_t mask) {
  auto* physics = engine.System<mox::PhysicsSystem>();
  if (!physics) return false;
  const mox::Vec2 up = mox::Rotate({0, 1}, at.Rotation());
  const mox::Vec2 p = at.Position();
  return physics->LineCast(p + up * 1.0f, p - up * 0.15f, mask).has_value();
}

void Flag(const mox::Entity& at, const std::string& name, bool value) {
  if (auto* anim = at.Component<mox::Animator>()) anim->SetBool(name, value);
}

void Trigger(const mox::Entity& at, const std::string& name) {
  if (auto* anim = at.Component<mox::Animator>()) anim->SetTrigger(name);
}

}  // namespace boss_support
