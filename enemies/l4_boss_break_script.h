#pragma once
// The runner boss's wreck. It flies up from the beaten boss, lands, sparks, bursts open to show the true
// boss 5 s after landing, and 8 s after landing gives way to the orange dragon and the stage-clear panel.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/entity_ref.h"

namespace mox {
class Animator;
}

class L4BossBreakScript : public mox::Behaviour {
 public:
  mox::EntityRef enemy;  // the beaten boss, found in the wreck's first frame
  int32_t speed = 7;
  bool isGrounded = false;
  std::vector<std::string> groundLayer{"Ground"};
  mox::Animator* anim = nullptr;
  mox::TemplateRef explosion;
  mox::TemplateRef trueboss;
  mox::TemplateRef OrangeDragon;
  mox::TemplateRef StageClearUI;
  bool a = false;  // BR4 has run
  bool b = false;  // BR5 has run

  void Start() override;
  void Update() override;

  void BR3();
  void BR4();
  void BR5();
  void TrueBoss();

 private:
  uint32_t groundMask_ = 0;
};
