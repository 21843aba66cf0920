#include "player/scroll_change_script.h"

#include "platform/engine/engine.h"
#include "player/player.h"

void スクロールチェンジScript::OnWillRenderObject(mox::Entity& camera) {
  if (done_ || !camera.CompareTag("MainCamera")) return;
  // Set before the player lookup, so a later draw does nothing even if none was found.
  done_ = true;
  mox::Entity* target = player.Get();
  if (!target) target = GetEngine().FindWithTag("Player");
  if (auto* p = target ? target->Get<Player>() : nullptr) {
    if (DEMO) {
      p->DemoMove(DEMOLRkey, dash, jump, DEMOON);
    } else {
      p->Scroll(YOKO, TATE);
      p->Low(YOKOlow, TATElow);
      p->Auto(YOKOAUTO, TATEAUTO, speed);
    }
  }
  GetEngine().Destroy(GetEntity());
}
