#pragma once
// Rows of clear stars, one per mode: each row is 50 units wide per clear.
#include "platform/engine/behaviour.h"
#include "platform/engine/entity_ref.h"

class クリア回数星表示 : public mox::Behaviour {
 public:
  int E = 0;
  int N = 0;
  int H = 0;
  int C = 0;
  mox::EntityRef e;
  mox::EntityRef n;
  mox::EntityRef h;
  mox::EntityRef c;

  void Start() override;
};
