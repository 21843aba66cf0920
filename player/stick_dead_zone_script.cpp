#include "player/stick_dead_zone_script.h"

#include "core/save_keys.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/ui/ui_slider.h"

namespace {
mox::UiSlider* SliderOf(const mox::EntityRef& ref) {
  mox::Entity* e = ref.Get();
  return e ? e->Component<mox::UiSlider>() : nullptr;
}
}  // namespace

void StickDeadZoneScript::Start() {
  const float stored = GetEngine().Store().GetFloat(save_keys::kDeadZone, save_keys::kDeadZoneDefault);
  if (auto* input = GetEngine().System<mox::Input>()) input->SetStickDeadZone(stored);
  if (auto* s = SliderOf(slider)) s->SetValueWithoutNotify(stored);
}

void StickDeadZoneScript::Update() {
  auto* s = SliderOf(slider);
  if (!s) return;
  auto& store = GetEngine().Store();
  if (s->Value() == store.GetFloat(save_keys::kDeadZone, save_keys::kDeadZoneDefault)) return;
  store.SetFloat(save_keys::kDeadZone, s->Value());
  if (auto* input = GetEngine().System<mox::Input>()) input->SetStickDeadZone(s->Value());
}
