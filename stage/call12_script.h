#pragma once
// The second start card: loads "L12" two seconds after it starts.
#include "platform/engine/behaviour.h"

class Call12Script : public mox::Behaviour {
 public:
  void Start() override;

 private:
  mox::Task Card();
};
