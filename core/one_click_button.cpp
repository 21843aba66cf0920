#include "core/one_click_button.h"

#include "platform/ui/ui_button.h"

void 一度きりのボタン::OneClick() {
  mox::Entity* target = btn ? btn.Get() : &GetEntity();
  if (auto* button = target->Component<mox::UiButton>()) button->interactable = false;
}
