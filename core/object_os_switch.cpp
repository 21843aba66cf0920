#include "core/object_os_switch.h"

#include "core/os.h"
#include "platform/engine/engine.h"

void ObjectOsSwitch::Start() {
  if ((OS::And && Windows) || (OS::Win && Android) || (!OS::Bet && betaON) || (OS::Bet && betaOFF))
    GetEngine().Destroy(GetEntity());
}
