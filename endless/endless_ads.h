#pragma once
// The endless result panel's continue: a rewarded video, watched to the end, revives the lost character
// once; the control then goes for the rest of the run. A skipped or failed video changes nothing.
#include "platform/engine/behaviour.h"
#include "platform/engine/entity_ref.h"

class EndlessAds : public mox::Behaviour {
 public:
  static constexpr const char* kPlacement = "rewardedVideo";

  // The character to revive (its Player behaviour).
  mox::EntityRef player;
  // Off: the continue is given without a video.
  bool ads = true;

  void Start() override;

  void SeeAds();
  void Debug();

 private:
  void Revive();
};
