#include "stage/gensyoku_block_script.h"

#include "core/entity_effects.h"
#include "stage/switch_script.h"

void GENSYOKUBlockScript::Update() {
  if (auto* b = Button.Get())
    if (auto* s = b->Get<SwitchScript>()) buttonOn = s->pushed;
  if (buttonOn && !open) {
    SetAnimatorBool(GetEntity(), "OPEN", true);
    open = true;
  } else if (!buttonOn && open) {
    SetAnimatorBool(GetEntity(), "OPEN", false);
    open = false;
  }
}

void GENSYOKUBlockScript::Solid(bool solid) {
  SetLayerByName(GetEntity(), solid ? "Ground" : "UI");
}
