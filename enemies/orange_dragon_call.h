#pragma once
// The orange dragon that the runner boss's wreck gives way to. It appears facing as the scene's "train"
// faces, and its arrival raises for 0.1 s the flag that clears level 4 in its boss scene and opens that
// scene's boss gates.
#include "platform/engine/behaviour.h"
#include "platform/engine/entity_ref.h"
#include "player/level_end_flags.h"

class OrangeDragonCall : public mox::Behaviour {
 public:
  // Kept with the other boss flags, where doors, music and the character read them.
  inline static bool& BOSSbreak = LevelEndFlags::orangeDragonBreak;

  mox::EntityRef enemy;  // the entity tagged "train"

  void Start() override;
  void aaaaa();
};
