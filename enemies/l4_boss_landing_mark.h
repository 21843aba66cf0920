#pragma once
// The shadow the runner boss casts on the floor while it is in the air, where it is going to land: its
// leaps start the moment the character comes close, so the floor has to say where to be instead. Sits
// on a child of the boss and reads the boss's own body; hidden while the boss is on the ground.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/vec2.h"
#include "platform/engine/behaviour.h"

class L4BossLandingMark : public mox::Behaviour {
 public:
  std::vector<std::string> groundLayer{"Ground"};
  // What stops the boss's flight sideways: the arena's walls and their markers.
  std::vector<std::string> wallLayer{"Ground", "Default"};
  float halfWidth = 0.8f;  // of the boss's body

  void Start() override;
  void Update() override;

  // Whether the shadow is on the floor (only while the boss is in the air).
  bool Shown() const;

 private:
  mox::Vec2 Landing(mox::Vec2 at, mox::Vec2 velocity, float gravity) const;
  void Show(bool shown);
  uint32_t groundMask_ = 0;
  uint32_t wallMask_ = 0;
  float takeOffY_ = 0;
};
