#pragma once
// The boss flags that doors, music and the character poll every frame, until the bosses that own them
// arrive: the clear signals of the two last bosses (the dragon after the level-4 boss, the level-5 boss),
// and the beaten-boss and beaten-mid-boss flags of the three other boss kinds (Enemy1Script,
// EnemyBoss3Script, ArraiHontaiScript). Their owners raise them.
class LevelEndFlags {
 public:
  inline static bool orangeDragonBreak = false;
  inline static bool level5BossBreak = false;
  inline static bool enemy1BossBreak = false;
  inline static bool enemy1SemiBossBreak = false;
  inline static bool boss3BossBreak = false;
  inline static bool boss3SemiBossBreak = false;
  inline static bool arraiBossBreak = false;
  inline static bool arraiSemiBossBreak = false;
  static void ResetShared();

  // A boss of one of the three kinds was beaten; a mid-boss of one of them was beaten.
  static bool AnyBossBreak() { return enemy1BossBreak || boss3BossBreak || arraiBossBreak; }
  static bool AnySemiBossBreak() { return enemy1SemiBossBreak || boss3SemiBossBreak || arraiSemiBossBreak; }
};
