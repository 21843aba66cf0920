#include "core/core_behaviours.h"

#include "core/object_os_switch.h"
#include "core/os.h"

void RegisterCoreBehaviours(mox::BehaviourRegistry& r) {
  r.Add<OS>("OS")
      .Field("Windows", &OS::Windows)
      .Field("Android", &OS::Android)
      .Field("Android2", &OS::Android2)
      .Field("debug", &OS::debug)
      .Field("beta", &OS::beta)
      .Field("Version", &OS::Version);
  r.AddSharedReset(&OS::ResetShared);
  r.Add<ObjectOsSwitch>("ObjectOsSwitch")
      .Field("Windows", &ObjectOsSwitch::Windows)
      .Field("Android", &ObjectOsSwitch::Android)
      .Field("betaON", &ObjectOsSwitch::betaON)
      .Field("betaOFF", &ObjectOsSwitch::betaOFF);
}
