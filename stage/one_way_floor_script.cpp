#include "stage/one_way_floor_script.h"

#include "platform/engine/engine.h"

namespace {
constexpr int kSolidLayer = 8;
constexpr int kPassableLayer = 0;
}  // namespace

void 一方通行床Script::Start() {
  if (auto* p = GetEngine().FindWithTag("Player")) Player = p->Ref();
}

void 一方通行床Script::Update() {
  auto& e = GetEntity();
  myposition = e.Position().y;
  if (auto* p = Player.Get()) playerposition = p->Position().y - myposition;
  if (mode == 0 && playerposition > UpOn)
    e.SetLayer(kSolidLayer);
  else if (mode == 0 && playerposition < UpOff)
    e.SetLayer(kPassableLayer);
  else if (mode == 1 && playerposition < DownOn)
    e.SetLayer(kSolidLayer);
  else if (mode == 1 && playerposition > DownOff)
    e.SetLayer(kPassableLayer);
}
