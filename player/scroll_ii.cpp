#include "player/scroll_ii.h"

#include "platform/engine/engine.h"

void ScrollII::Awake() {
  if (!autofind) return;
  if (auto* cam = GetEngine().Find("Main Camera")) mainCamera = cam->Ref();
}

void ScrollII::Update() {
  auto* cam = mainCamera.Get();
  if (!cam) return;
  auto& e = GetEntity();
  const mox::Vec2 c = cam->Position();
  mox::Vec2 p = e.Position();
  // Camera x 10, FcameraPosX 2, RateX 0.5 and DefaultPosX 1 give 7.
  if (X) p.x = (c.x + FcameraPosX) * RateX + DefaultPosX;
  if (Y) p.y = (c.y + FcameraPosY) * RateY + DefaultPosY;
  if (!(p == e.Position())) e.SetPosition(p);
}
