#include "enemies/boss_exit_sign.h"

#include "enemies/boss_break_block.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"

void BossExitSign::Start() {
  Light(false);
}

void BossExitSign::Update() {
  // The gates' signal lasts a moment only; the sign keeps it.
  if (!lit_ && BossBreakBlock::Opens(GetEngine())) Light(true);
}

void BossExitSign::Light(bool lit) {
  lit_ = lit;
  for (mox::Entity* e : GetEntity().Children()) {
    if (auto* text = e->Component<mox::TextMesh>()) text->enabled = lit;
    if (auto* sprite = e->Component<mox::SpriteRenderer>()) sprite->enabled = lit;
  }
}
