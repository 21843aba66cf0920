#include "stage/awa_script.h"

#include "core/entity_effects.h"

namespace {
constexpr float kLifeSeconds = 4;
}  // namespace

void AWAScript::Start() {
  GetEngine().Destroy(GetEntity(), kLifeSeconds);
  SetSpriteColour(GetEntity(), {1, 1, 1, 0});
}

void AWAScript::Update() {
  if (inwater) SetSpriteColour(GetEntity(), {1, 1, 1, 1});
}

void AWAScript::OnTriggerEnter(const mox::Contact& contact) {
  if (!contact.CompareTag("water")) return;
  inwater = true;
  ++触れている水の数;
}

void AWAScript::OnTriggerExit(const mox::Contact& contact) {
  if (!contact.CompareTag("water")) return;
  if (--触れている水の数 <= 0) GetEngine().Destroy(GetEntity());
}
