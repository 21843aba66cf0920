#include "player/move_by_camera.h"

#include "platform/physics/rigid_body.h"

void movebycamera::OnWillRenderObject(mox::Entity& camera) {
  if (camera.CompareTag("MainCamera")) _isRendered = true;
}

void movebycamera::Update() {
  if (!_isRendered) return;
  if (auto* body = GetEntity().Component<mox::RigidBody>()) body->SetVelocity({xspeed, yspeed});
}
