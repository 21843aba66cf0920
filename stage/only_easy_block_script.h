#pragma once
// A block that helps on the easier modes: it exists on EASY, on NORMAL when `normal` is set and on HARD
// when `hard` is set, never on CHAOS.
#include <cstdint>

#include "platform/engine/behaviour.h"

class OnlyEasyBlockScript : public mox::Behaviour {
 public:
  bool normal = false;
  bool hard = false;
  int32_t level = 0;  // the difficulty mode read at creation

  void Awake() override;
};
