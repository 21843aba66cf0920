/*
 * Lowers the three shared end signals together, so none carries over.
 */
#include "player/level_end_flags.h"

void LevelEndFlags::ResetShared() {
  orbTouched = false;
  orangeDragonBreak = false;
  level5BossBreak = false;
}
