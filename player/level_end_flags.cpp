#include "player/level_end_flags.h"

void LevelEndFlags::ResetShared() {
  orangeDragonBreak = false;
  level5BossBreak = false;
  enemy1BossBreak = false;
  enemy1SemiBossBreak = false;
  boss3BossBreak = false;
  boss3SemiBossBreak = false;
  arraiBossBreak = false;
  arraiSemiBossBreak = false;
}
