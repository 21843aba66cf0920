#pragma once
// The level-3 boss: it walks like a walker, turns at walls and at other enemies, hurts the character on
// contact and answers every wounding shot with a counter-shot from its visor. Beaten, it raises for 0.1 s
// the class-wide flag of a level boss (boss gates, the clear jingle) or of a mid-boss (its doors), then
// vanishes with its score pop-up.
#include <cstdint>

#include "platform/engine/behaviour.h"
#include "platform/engine/entity_ref.h"
#include "player/level_end_flags.h"

namespace mox {
class RigidBody;
}

class EnemyBoss3Script : public mox::Behaviour {
 public:
  // Kept with the other boss flags, where doors, music and the character read them.
  inline static bool& BOSSbreak = LevelEndFlags::boss3BossBreak;
  inline static bool& SEMIBOSSbreak = LevelEndFlags::boss3SemiBossBreak;

  mox::RigidBody* rb = nullptr;
  mox::RigidBody* rigidbody2D = nullptr;
  int32_t speed = -2;  // units per second, times the horizontal scale
  int32_t life = 1;
  mox::TemplateRef explosion;   // at the defeat
  mox::TemplateRef explosion2;  // on each wound
  int32_t attackPoint = 10;
  int32_t scorePoint = 200;
  bool SEMIBOSS = false;
  mox::TemplateRef enemybullet;  // the counter-shot
  mox::TemplateRef coin;
  mox::EntityRef lifeScript;
  mox::EntityRef Score;
  mox::TemplateRef UpScore;
  mox::EntityRef EneUI;
  bool upscore = true;

  void Start() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const mox::Contact& contact) override;
  void OnTriggerEnter(const mox::Contact& contact) override;

  void Switchoff();

 private:
  void Defeated();
  bool defeated_ = false;  // shots in its last 0.1 s find nothing left to beat
};
