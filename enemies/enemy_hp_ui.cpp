#include "enemies/enemy_hp_ui.h"

#include "platform/engine/engine.h"
#include "platform/ui/ui_rect.h"

namespace {
void Resize(mox::Entity* e, mox::Vec2 size) {
  if (!e) return;
  if (auto* rect = e->Component<mox::UiRect>()) rect->SetSize(size);
}
}  // namespace

void EnemyHpUI::SetUIdata(int life) {
  Resize(&GetEntity(), {float(life) * kWidthPerLife, kBarHeight});
  Resize(back.Get(), {float(life) * kWidthPerLife + kFrameMargin, kFrameHeight});
}

void EnemyHpUI::SendUIdata(int life) {
  if (life == 0) {
    auto& engine = GetEngine();
    if (auto* frame = back.Get()) engine.Destroy(*frame);
    if (auto* caption = text.Get()) engine.Destroy(*caption);
    engine.Destroy(GetEntity());
  }
  Resize(&GetEntity(), {float(life) * kWidthPerLife, kBarHeight});
}
