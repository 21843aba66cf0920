#pragma once
// The state of the on-screen soft keys that the character reads in control scheme 1: Jump and Attack held
// for a moment after a press, and the Move slider in [-1, 1]. The soft-key panel writes them.
class SoftKeyFlags {
 public:
  inline static bool Jump = false;
  inline static bool Attack = false;
  inline static float Move = 0;
  static void ResetShared();
};
