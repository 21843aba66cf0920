#include "player/time_scale_holder.h"

#include "platform/engine/engine.h"

void 時間遅くするくん::Update() {
  GetEngine().GetTime().timeScale = time;
}
