#include "core/os.h"

#include "platform/engine/engine.h"

void OS::ResetShared() {
  Win = And = And2 = deb = Bet = false;
  Ver = "";
}

void OS::Start() {
  GetEngine().DontDestroyOnLoad(GetEntity());
  // Unlike the flags, the version is overwritten by each OS entity that starts.
  Ver = Version;
  if (Windows) Win = true;
  if (Android) And = true;
  if (Android2) And2 = true;
  if (debug) deb = true;
  if (beta) Bet = true;
}
