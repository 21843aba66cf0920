#pragma once
// The settings screen's resolution list and full-screen switch. Each choice is applied at once with the
// full-screen state the switch holds; a resolution writes its code under "SCREEN" and the switch writes
// "full", so neither changes the other's key. The working resolution starts as the computer's screen and
// follows every fixed-size choice, which is what code 4 applies.
#include "platform/engine/behaviour.h"
#include "platform/engine/entity_ref.h"

class 画面解像度設定 : public mox::Behaviour {
 public:
  int full = 0;
  bool isOn = false;  // full screen for the next change
  int ScreenWidth = 0;
  int ScreenHeight = 0;
  mox::EntityRef toggle;  // the full-screen toggle control

  void Start() override;

  void ONOFF();
  void Change4_3();
  void Change16_9();
  void Change16_9_H();
  void Change16_9_L();
  void ChangeSetComputerScreen();
  void Change2_1();
  void Change21_9();

 private:
  void Choose(int code);
  void Apply(int width, int height);
};
