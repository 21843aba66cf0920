#pragma once
// The start-up screen: on to the continue screen after 3 s when a continue point exists, else to the
// title after 5 s.
#include "platform/engine/behaviour.h"

class CallTitleAtFirstScript : public mox::Behaviour {
 public:
  void Start() override;

  void LoadContinue();
  void LoadTitle();
};
