#pragma once
// An air bubble: invisible until it is in water, gone when it leaves the last water zone or 4 seconds
// after it was made. Its rise is its body's own (a negative gravity scale).
#include <cstdint>

#include "platform/engine/behaviour.h"

class AWAScript : public mox::Behaviour {
 public:
  bool inwater = false;
  int32_t 触れている水の数 = 0;  // water zones overlapped now

  void Start() override;
  void Update() override;
  void OnTriggerEnter(const mox::Contact& contact) override;
  void OnTriggerExit(const mox::Contact& contact) override;
};
