#pragma once
// The control-scheme button: shows the scheme in use and, on each click, moves to the next one (tilt or
// keyboard, soft keys, right Joy-Con, and round again), stores it under "SoftKey" and relabels itself.
#include <cstdint>

#include "platform/engine/behaviour.h"

class SoftKeyButton : public mox::Behaviour {
 public:
  int32_t V = 0;  // the scheme shown, 0..2

  void Start() override;

  void StringArgFunction();

  static constexpr const char* kTiltLabel = "Gyro Control";
  static constexpr const char* kKeyboardLabel = "Keyboard";
  static constexpr const char* kSoftKeyLabel = "Software Key";
  static constexpr const char* kJoyconLabel = "Joy-con R";

 private:
  void Label(const char* text);
};
