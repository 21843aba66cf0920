#pragma once
// Turns any body over inside anti-gravity zones: its gravity scale becomes minus its own `gravity` and it
// is drawn upside down, from the first zone it enters until it leaves the last one. Unlike the character,
// it is not shifted on the way in or out.
#include <cstdint>

#include "platform/engine/behaviour.h"

class 反重力対応 : public mox::Behaviour {
 public:
  bool 反重力 = false;
  int32_t 触れている反重力の数 = 0;
  float gravity = 1;  // the body's normal gravity scale

  void OnTriggerEnter(const mox::Contact& contact) override;
  void OnTriggerExit(const mox::Contact& contact) override;
};
