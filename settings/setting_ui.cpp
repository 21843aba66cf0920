#include "settings/setting_ui.h"

#include "platform/render/animator.h"

void SettingUI::StringArgFunction(bool a) {
  if (auto* animator = anim ? anim->Component<mox::Animator>() : nullptr) animator->SetBool("Enable", a);
}
