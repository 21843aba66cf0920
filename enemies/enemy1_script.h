#pragma once
// A walking enemy that keeps the vertical speed physics gives it: asleep until the main camera first
// draws it, then walking at `speed` along its facing, turning at walls and other enemies. Touching the
// character takes `attackPoint` of its life (none in an endless segment); the character's shots wound it
// and, at its last life, it bursts and scores. A "train" runs it over.
//
// The class-wide flags tell doors and gates that a boss or mid-boss walker was beaten; every walker's start
// lowers them, and while one is raised no walker of the class can die, only be wounded.
#include <cstdint>

#include "platform/engine/behaviour.h"
#include "platform/engine/entity_ref.h"

class Enemy1Script : public mox::Behaviour {
 public:
  inline static bool BOSSbreak = false;
  inline static bool SEMIBOSSbreak = false;
  static void ResetShared();

  static constexpr const char* MAIN_CAMERA_TAG_NAME = "MainCamera";

  int32_t speed = -2;
  int32_t life = 1;
  mox::TemplateRef explosion;
  mox::TemplateRef explosion2;
  int32_t attackPoint = 10;
  int32_t scorePoint = 200;
  bool EasyDestroy = false;
  bool upscore = false;
  mox::EntityRef lifeScript;
  mox::EntityRef Score;
  mox::TemplateRef UpScore;
  bool Endless = false;
  bool _isRendered = false;

  void Start() override;
  void FixedUpdate() override;
  void OnWillRenderObject(mox::Entity& camera) override;
  void OnCollisionEnter(const mox::Contact& contact) override;
  void OnTriggerEnter(const mox::Contact& contact) override;

 private:
  void SpawnHere(const mox::TemplateRef& what);
  void SendScore();
  bool dead_ = false;
};
