#include "stage/ending_move_camera.h"

#include "platform/engine/entity.h"

void EndingMoveCamera::Update() {
  if (mox::Entity* camera = mainCamera.Get())
    camera->SetPosition(camera->Position() + mox::Vec2{Speedx, Speedy});
}
