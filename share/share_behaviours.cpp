#include "share/share_behaviours.h"

#include "share/endless_run_record.h"
#include "share/sharer.h"

void RegisterShareBehaviours(mox::BehaviourRegistry& r) {
  r.Add<シェアするやつ>("シェアするやつ")
      .Field("Endless", &シェアするやつ::Endless)
      .Field("com", &シェアするやつ::com)
      .Method("Share", &シェアするやつ::Share)
      .Method("ShareE", &シェアするやつ::ShareE);
  r.AddSharedReset(&EndlessRunRecord::ResetShared);
}
