#include "core/panel_switch.h"

#include "platform/engine/engine.h"
#include "platform/ui/ui_system.h"

void PanelSwitch::Switch() {
  for (auto& e : hide)
    if (mox::Entity* entity = e.Get()) entity->SetActive(false);
  for (auto& e : show)
    if (mox::Entity* entity = e.Get()) entity->SetActive(true);
  mox::Entity* target = focus.Get();
  auto* ui = GetEngine().System<mox::UiSystem>();
  if (target && ui) ui->SetFocus(target);
}
