#pragma once
// The forgiving-jumps switch ("JumpAssist"): shows the stored choice and stores every change. The
// character reads it when it is created.
#include "platform/engine/behaviour.h"

class JumpAssistToggle : public mox::Behaviour {
 public:
  void Start() override;

  void Changed(bool on);
};
