#pragma once
// The level-4 boss, a runner. On the ground it faces the character and runs at it; it jumps when its
// player sensor sees the character close and leaps back from shots its shot sensors see coming, never
// toward a wall its wall sensor sees. A counted shot makes it immune for 0.05 s. Beaten, it leaves its
// wreck, which plays the rest of the fight's end.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/entity_ref.h"

namespace mox {
class Animator;
class RigidBody;
}  // namespace mox

class L4Boss : public mox::Behaviour {
 public:
  inline static bool BOSSbreak = false;
  static void ResetShared();

  mox::RigidBody* rb = nullptr;
  mox::RigidBody* rigidbody2D = nullptr;
  float speed = 7;  // units per second
  mox::Animator* anim = nullptr;
  int32_t life = 30;
  bool Back = false;
  float jumpPower = 300;
  mox::TemplateRef explosion;   // at the defeat
  mox::TemplateRef explosion2;  // on each counted shot
  mox::TemplateRef Break;       // the wreck
  int32_t attackPoint = 100;
  int32_t scorePoint = 30000;
  mox::TemplateRef coin;
  mox::EntityRef lifeScript;
  mox::EntityRef Score;
  mox::EntityRef Player;
  bool isGrounded = false;
  std::vector<std::string> groundLayer{"Ground"};
  mox::SoundRef jump;
  float time = 0;  // since the last counted shot
  bool a = false;  // beaten
  mox::EntityRef EneUI;

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const mox::Contact& contact) override;
  void OnTriggerEnter(const mox::Contact& contact) override;

 private:
  bool Leap(const char* flag);
  void Defeated();
  uint32_t groundMask_ = 0;
  bool leapPending_ = false;  // pushed up, and no physics step has run since
};
