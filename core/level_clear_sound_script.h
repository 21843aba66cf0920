#pragma once
// The jingle when a boss falls: the first frame in which one of the boss kinds is beaten, `Clear` plays
// once on this entity's audio source.
#include "platform/engine/behaviour.h"
#include "platform/engine/entity_ref.h"

class LevelClearSoundScript : public mox::Behaviour {
 public:
  mox::SoundRef Clear;
  bool sound = false;  // already played

  void Update() override;
};
