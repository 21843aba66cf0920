#pragma once
// A walker or flyer that moves at a fixed velocity of its own, gravity or not: `speed` along its facing and
// `speedy` upwards. It sleeps until the main camera has drawn it once, turns at walls and other enemies,
// hurts the character on contact and dies to shots (asleep too). As a boss it awards 5000 single points.
#include <cstdint>

#include "platform/engine/behaviour.h"
#include "platform/engine/entity_ref.h"

namespace mox {
class RigidBody;
}

class Enemy2Script : public mox::Behaviour {
 public:
  static constexpr const char* MAIN_CAMERA_TAG_NAME = "MainCamera";
  static constexpr int kBossAwards = 5000;  // "ScoreUp" messages of one point each
  inline static bool BOSSbreak = false;
  static void ResetShared();

  mox::RigidBody* rb = nullptr;
  mox::RigidBody* rigidbody2D = nullptr;
  int32_t speed = -2;   // units per second, times the horizontal scale
  int32_t speedy = -2;  // units per second, upwards
  int32_t life = 1;
  mox::TemplateRef explosion;
  mox::TemplateRef explosion2;
  int32_t attackPoint = 10;
  int32_t scorePoint = 200;
  bool BOSS = false;
  mox::TemplateRef coin;
  mox::EntityRef lifeScript;
  mox::EntityRef Score;
  mox::TemplateRef UpScore;
  bool upscore = false;
  bool _isRendered = false;

  void Start() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const mox::Contact& contact) override;
  void OnTriggerEnter(const mox::Contact& contact) override;
  void OnWillRenderObject(mox::Entity& camera) override;

 private:
  void Dies(int points, int awards);
  void Spawn(const mox::TemplateRef& what);
};
