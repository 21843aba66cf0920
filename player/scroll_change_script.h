#pragma once
// A scroll-change trigger placed in a level: the first time the main camera is about to draw it, it sets
// the character's follow and auto-scroll modes and limits (or sends a demo command instead) and removes
// itself, so it acts once.
#include <cstdint>

#include "platform/engine/behaviour.h"
#include "platform/engine/entity_ref.h"

class スクロールチェンジScript : public mox::Behaviour {
 public:
  mox::EntityRef player;
  bool TATE = false;
  bool YOKO = false;
  bool TATEAUTO = false;
  bool YOKOAUTO = false;
  int32_t YOKOlow = -1000;
  int32_t TATElow = -1000;
  float speed = 0;
  bool DEMO = false;
  int32_t DEMOLRkey = 0;
  bool dash = false;
  bool jump = false;
  bool DEMOON = false;

  void OnWillRenderObject(mox::Entity& camera) override;

 private:
  bool done_ = false;
};
