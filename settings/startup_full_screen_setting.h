#pragma once
// Puts the stored display choices into effect once, when the game starts: full screen when "full" is not 0
// or on a phone, and the size of the code under "SCREEN" (800 x 600 for code 0 on a PC; the screen's own
// size for code 0 on a phone, for code 4 and for any value outside the list).
#include "platform/engine/behaviour.h"

class 起動時フルスクリーン設定 : public mox::Behaviour {
 public:
  int full = 0;
  int Asp = 0;  // "SCREEN" as read
  int ScreenWidth = 0;
  int ScreenHeight = 0;

  void Start() override;
};
