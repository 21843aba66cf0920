#pragma once
// A layer locked to the camera: each frame its x and/or y follow the camera's position through a factor
// and offsets, so far-away scenery can stay put on screen or creep slowly.
#include "platform/engine/behaviour.h"
#include "platform/engine/entity_ref.h"

class ScrollII : public mox::Behaviour {
 public:
  mox::EntityRef mainCamera;
  float RateX = 1;
  float RateY = 1;
  float FcameraPosX = 0;
  float FcameraPosY = 0;
  float DefaultPosX = 0;
  float DefaultPosY = 0;
  bool X = true;
  bool Y = true;
  bool autofind = false;

  void Awake() override;
  void Update() override;
};
