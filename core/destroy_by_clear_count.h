#pragma once
// Removes a menu item once its mode, or a harder one, has been cleared often enough.
#include "platform/engine/behaviour.h"

class クリア回数でデストロイ : public mox::Behaviour {
 public:
  int E = 0;
  int N = 0;
  int H = 0;
  int C = 0;
  int mode = 0;
  int クリア回数 = 1;

  void Start() override;
};
