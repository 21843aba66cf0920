#include "player/gyro_set_script.h"

#include "core/save_keys.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui_slider.h"

namespace {
mox::UiSlider* SliderOf(const mox::EntityRef& ref) {
  mox::Entity* e = ref.Get();
  return e ? e->Component<mox::UiSlider>() : nullptr;
}
}  // namespace

void GyroSetScript::Start() {
  if (auto* s = SliderOf(slider))
    s->SetValueWithoutNotify(GetEngine().Store().GetFloat(save_keys::kGyro, save_keys::kGyroDefault));
}

void GyroSetScript::Update() {
  auto* s = SliderOf(slider);
  if (!s) return;
  auto& store = GetEngine().Store();
  if (s->Value() == store.GetFloat(save_keys::kGyro, save_keys::kGyroDefault)) return;
  store.SetFloat(save_keys::kGyro, s->Value());
  s->SetValueWithoutNotify(store.GetFloat(save_keys::kGyro, save_keys::kGyroDefault));
}
