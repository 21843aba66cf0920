#pragma once
// A block that the character's shots break: each shot but the last cracks it, the last bursts it into
// fragments and scores 10 (none in an endless run). A block tied to a switch (`switchbreak`) ignores shots
// and bursts silently once its switch is pressed.
#include <cstdint>

#include "platform/engine/behaviour.h"
#include "platform/engine/entity_ref.h"

class 壊れるブロックScript : public mox::Behaviour {
 public:
  static constexpr int kBreakPoints = 10;

  mox::TemplateRef explosion;
  mox::TemplateRef noSoundExplosion;
  mox::TemplateRef Hahen;  // the fragments
  int32_t durability = 1;  // shots still needed
  mox::SoundRef Hibiware;  // the crack
  mox::EntityRef Score;
  mox::EntityRef Button;  // the linked switch
  bool buttonOn = false;
  bool switchbreak = false;
  bool endless = false;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(const mox::Contact& contact) override;

 private:
  void Burst(const mox::TemplateRef& burst);
};
