#pragma once
// A shooter that spawns its shot at once and then every `wait` seconds, turned by the shooter's rotation
// and an extra rotation (the quaternion a, b, c, d), until it finds the last boss breaking.
#include "platform/engine/behaviour.h"
#include "platform/engine/entity_ref.h"

class 発射テスト : public mox::Behaviour {
 public:
  float speed = 5;
  float wait = 0.75f;  // seconds between shots
  // The extra rotation as a quaternion (x, y, z, w); the identity by default.
  float a = 0;
  float b = 0;
  float c = 0;
  float d = 1;
  mox::TemplateRef bullet;

  void Start() override;

 private:
  mox::Task Fire();
};
