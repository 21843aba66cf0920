#pragma once
// The result screen's play time, as "3m 7s".
#include "platform/engine/behaviour.h"

class ResultTimeReaderScript : public mox::Behaviour {
 public:
  int M = 0;
  int S = 0;

  void Start() override;
};
