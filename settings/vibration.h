#pragma once
// The whole process's way to the device's vibrator. It holds the engine's vibrator, looked up by
// Initialize (and by the first Vibrate before it); on a PC that shakes a connected Joy-Con or game pad, or
// only logs. Main thread.
#include "platform/engine/engine.h"
#include "platform/services/vibrator.h"

class Vibration {
 public:
  inline static mox::Vibrator* vibrator = nullptr;
  static void ResetShared() { vibrator = nullptr; }

  static void Initialize(mox::Engine& engine);
  // Vibrates for MILLISECONDS.
  static void Vibrate(mox::Engine& engine, int milliseconds);
  static void Destruct();
  // True on a phone build.
  static bool isAndroid();
};
