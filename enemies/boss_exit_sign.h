#pragma once
// The sign over a boss arena's gate that lights up once the boss is beaten and stays lit: the door lies
// beyond the camera's reach, and a gate vanishing at the screen's edge is easily missed.
#include "platform/engine/behaviour.h"

class BossExitSign : public mox::Behaviour {
 public:
  void Start() override;
  void Update() override;

  bool Lit() const { return lit_; }

 private:
  void Light(bool lit);
  bool lit_ = false;
};
