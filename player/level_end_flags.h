#pragma once
// The flags that end the character's play in a scene: the goal orb touched, and the clear signals of the
// two last bosses (the dragon after the level-4 boss, the level-5 boss). Their owners raise them; the
// character polls them every frame.
class LevelEndFlags {
 public:
  inline static bool orbTouched = false;
  inline static bool orangeDragonBreak = false;
  inline static bool level5BossBreak = false;
  static void ResetShared();
};
