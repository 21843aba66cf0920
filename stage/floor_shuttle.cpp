#include "stage/floor_shuttle.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/physics/rigid_body.h"

void FloorShuttle::Start() {
  home_ = GetEntity().Position();
}

void FloorShuttle::FixedUpdate() {
  auto* body = GetEntity().Component<mox::RigidBody>();
  if (!body) return;
  const float step = GetEngine().GetTime().fixedDeltaTime;
  if (waited_ > 0) {
    waited_ -= step;
    body->SetVelocity({0, 0});
    return;
  }
  const mox::Vec2 target = outward_ ? home_ + mox::Vec2{offsetX, offsetY} : home_;
  const mox::Vec2 to = target - GetEntity().Position();
  const float distance = std::sqrt(to.x * to.x + to.y * to.y);
  // Arrive exactly: the last step covers only what is left.
  if (distance <= speed * step) {
    body->SetVelocity(to * (1 / step));
    outward_ = !outward_;
    waited_ = wait;
    return;
  }
  body->SetVelocity(to * (speed / distance));
}
