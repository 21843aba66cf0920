#pragma once
// The on-screen soft keys of control scheme 1: a Jump and an Attack button and a Move slider, created once
// at start-up and kept across scene loads. Shown only in play scenes while "SoftKey" is 1. A press holds its
// flag for 0.09 s, which the character's 0.1 s cooldowns turn into one jump or throw per press.
#include <string>

#include "platform/engine/behaviour.h"
#include "platform/engine/entity_ref.h"

class ソフトウェアキーボードScript : public mox::Behaviour {
 public:
  // Read by the character in control scheme 1.
  inline static bool Jump = false;
  inline static bool Attack = false;
  inline static float Move = 0;  // -1..1
  static void ResetShared();

  mox::EntityRef jump;
  mox::EntityRef attack;
  mox::EntityRef move;  // the slider
  mox::EntityRef UI;    // the panel's root
  std::string nowScene;
  bool SoftKey = true;

  void Awake() override;
  void Update() override;

  void JuOn();
  void JuOff();
  void AtOn();
  void AtOff();
  void Sliderexit();

  // Scenes in which the soft keys never show (menus, cards, the game over).
  static bool IsMenuScene(const std::string& scene);
};
