#pragma once
// A walking enemy that keeps the vertical speed physics gives it. It sleeps until the main camera has
// drawn it once (no walking, no wounds), then walks, turns at walls and at other enemies, hurts the
// character on contact and dies to the character's shots. A flag makes it a level's boss or semi-boss,
// whose fall raises a class-wide flag that doors, the clear jingle and boss gates watch; while such a flag
// is raised no walker of this kind can be killed. A "train" kills any but a boss, awake or asleep.
#include <cstdint>

#include "platform/engine/behaviour.h"
#include "platform/engine/entity_ref.h"

namespace mox {
class RigidBody;
}

class Enemy1Script : public mox::Behaviour {
 public:
  static constexpr const char* MAIN_CAMERA_TAG_NAME = "MainCamera";
  // A boss walker was beaten; stays raised, also into later scenes, until a walker starts.
  inline static bool BOSSbreak = false;
  // A semi-boss walker was beaten and is finishing.
  inline static bool SEMIBOSSbreak = false;
  static void ResetShared();

  mox::RigidBody* rb = nullptr;
  mox::RigidBody* rigidbody2D = nullptr;
  int32_t speed = -2;  // units per second, times the horizontal scale
  int32_t life = 1;
  mox::TemplateRef explosion;   // when it dies
  mox::TemplateRef explosion2;  // on each wound
  int32_t attackPoint = 10;
  int32_t scorePoint = 200;
  bool BOSS = false;
  bool SEMIBOSS = false;
  bool EasyDestroy = false;
  bool upscore = false;
  mox::TemplateRef coin;
  mox::EntityRef lifeScript;
  mox::EntityRef Score;
  mox::TemplateRef UpScore;
  bool Endless = false;  // in an endless segment: harmless, and scoreless except as a semi-boss
  mox::EntityRef EneUI;
  bool _isRendered = false;

  void Start() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const mox::Contact& contact) override;
  void OnTriggerEnter(const mox::Contact& contact) override;
  void OnWillRenderObject(mox::Entity& camera) override;

  void Switchoff();

 private:
  void Wounded();
  void Killed();
  void Spawn(const mox::TemplateRef& what);
};
