#include "stage/auto_destroy.h"

#include "platform/engine/engine.h"

void AutoDestroy::Start() {
  GetEngine().Destroy(GetEntity(), Destroytime);
}
