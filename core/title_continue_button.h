#pragma once
// The title's button that opens the continue screen of this build.
#include "platform/engine/behaviour.h"

class タイトルからコンテニューがめん : public mox::Behaviour {
 public:
  bool ads = false;

  void Start() override;

  void StringArgFunction();
};
