/*
 * Puts the shared soft-key state back to nothing pressed.
 */
#include "player/soft_key_flags.h"

void SoftKeyFlags::ResetShared() {
  Jump = false;
  Attack = false;
  Move = 0;
}
