#include "stage/colorblock_script.h"

#include "core/entity_effects.h"

namespace {
const mox::Colour kGhost{1, 1, 1, 0.2f};
const mox::Colour kRed{1, 0, 0, 1};
const mox::Colour kBlue{0, 0, 1, 1};
}  // namespace

void ColorblockScript::Start() {
  StartCoroutine(Phases());
}

mox::Task ColorblockScript::Phases() {
  for (;;) {
    if (Red) {
      Ghost();
      co_await mox::WaitSeconds(changetime);
      Solid();
      co_await mox::WaitSeconds(changetime);
    } else {
      Solid();
      co_await mox::WaitSeconds(changetime);
      Ghost();
      co_await mox::WaitSeconds(changetime);
    }
  }
}

void ColorblockScript::Ghost() {
  auto& e = GetEntity();
  if (sound) PlayOneShot(e, sign);
  SetLayerByName(e, "UI");
  SetSpriteColour(e, kGhost);
}

void ColorblockScript::Solid() {
  auto& e = GetEntity();
  SetLayerByName(e, "Ground");
  SetSpriteColour(e, Red ? kRed : kBlue);
}
