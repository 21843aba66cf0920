#include "stage/breakable_block_script.h"

#include "core/entity_effects.h"
#include "core/hud_names.h"
#include "stage/switch_script.h"

void 壊れるブロックScript::Start() {
  if (durability == 1) SetAnimatorBool(GetEntity(), "lowdurability", true);
}

void 壊れるブロックScript::Update() {
  if (switchbreak && buttonOn) {
    Burst(noSoundExplosion);
    return;
  }
  if (auto* b = Button.Get())
    if (auto* s = b->Get<SwitchScript>()) buttonOn = s->pushed;
}

void 壊れるブロックScript::OnTriggerEnter(const mox::Contact& contact) {
  if (!contact.CompareTag("Bullet") || switchbreak || GetEntity().IsDestroyed()) return;
  auto& e = GetEntity();
  if (durability > 1) {
    --durability;
    PlayOneShot(e, Hibiware);
    // The controller shows the first crack on this trigger and the last one from the flag.
    SetAnimatorTrigger(e, "crack");
    if (durability == 1) SetAnimatorBool(e, "lowdurability", true);
    return;
  }
  if (!endless)
    if (auto* s = hud_names::SetOrNamed(Score, GetEngine(), hud_names::kScore))
      s->SendMessage("ScoreUp", kBreakPoints);
  Burst(explosion);
}

void 壊れるブロックScript::Burst(const mox::TemplateRef& burst) {
  auto& e = GetEntity();
  auto& engine = GetEngine();
  engine.Spawn(burst, e.Position(), e.Rotation());
  engine.Spawn(Hahen, e.Position(), e.Rotation());
  engine.Destroy(e);
}
