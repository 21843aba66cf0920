#pragma once
// The last boss's body. It does not move by itself; touching it hurts the character, shots wear it down
// at most once per 0.05 s. Beaten, it freezes and breaks: twelve explosions at random points round it over
// 2.4 s while its class-wide flag is up (the cannons and shooters stop, it takes neither shots nor touches,
// and in its scene the character's level clear starts), then a score pop-up, a white-out, and it is gone.
#include <cstdint>

#include "platform/engine/behaviour.h"
#include "platform/engine/entity_ref.h"
#include "player/level_end_flags.h"

namespace mox {
class Animator;
class RigidBody;
}  // namespace mox

class L5Boss本体 : public mox::Behaviour {
 public:
  // Kept with the other boss flags, where the cannons, shooters and the character read it.
  inline static bool& BOSSbreak = LevelEndFlags::level5BossBreak;

  mox::RigidBody* rb = nullptr;
  mox::RigidBody* rigidbody2D = nullptr;
  mox::TemplateRef explosion;        // the last one
  mox::TemplateRef explosion2;       // the twelve of the break
  mox::TemplateRef explosionNormal;  // on each wounding shot
  int32_t life = 1;
  int32_t attackPoint = 30;
  int32_t scorePoint = 10000;
  mox::TemplateRef coin;
  mox::EntityRef lifeScript;
  mox::EntityRef Score;
  mox::TemplateRef UpScore;
  mox::TemplateRef whiteout;
  float time = 0;  // since the last counted shot
  mox::Animator* anim = nullptr;
  float randomX = 0;
  float randomY = 0;
  mox::EntityRef EneUI;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(const mox::Contact& contact) override;

  void Switchoff();

 private:
  mox::Task Randomexp();
};
