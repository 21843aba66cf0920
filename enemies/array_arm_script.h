#pragma once
// One arm of the arm boss. It thrusts from where the body spawned it, vertically (a hand) or sideways,
// faster every frame, and is gone once it has left the arena's reach. A shot sends it back the way it
// came and counts a hit on the body; touching the character counts a contact the body turns into damage.
// The counters are class-wide: the body reads them, the arms only add to them.
#include <cstdint>

#include "platform/engine/behaviour.h"
#include "platform/engine/entity_ref.h"

class ArrayArmScript : public mox::Behaviour {
 public:
  inline static int32_t Damage = 0;  // arm hits by the character's shots
  inline static int32_t Attack = 0;  // arm contacts with the character
  static void ResetShared();

  mox::TemplateRef explosion;  // where a shot hits it
  mox::EntityRef lifeScript;
  bool Hand = false;  // moves vertically; else sideways
  int32_t attackPoint = 100;
  int32_t scorePoint = 200;
  float x = 5;  // retreat, units per frame
  float y = 5;  // thrust factor; its sign sets the direction
  bool BYE = false;

  void Update() override;
  void OnTriggerEnter(const mox::Contact& contact) override;
  void OnCollisionEnter(const mox::Contact& contact) override;

  void Setup();
};
