#include "course/cmake_autosc.h"

#include "platform/engine/engine.h"
#include "player/player.h"

namespace {
constexpr const char* kPlayerTag = "Player";
constexpr const char* kMainCameraTag = "MainCamera";
}  // namespace

void CmakeAUTOSC::Start() {
  mox::Entity* player = GetEngine().FindWithTag(kPlayerTag);
  if (!player || !player->Get<Player>()) {
    GetEngine().Destroy(GetEntity());
    return;
  }
  player_ = player->Ref();
}

void CmakeAUTOSC::OnWillRenderObject(mox::Entity& camera) {
  if (a || !camera.CompareTag(kMainCameraTag)) return;
  mox::Entity* player = player_.Get();
  if (auto* p = player ? player->Get<Player>() : nullptr) p->AUTOadd(autoOn, addvel);
  a = true;
}

void CmakeAUTOSC::OnBecameInvisible() {
  a = false;
}
