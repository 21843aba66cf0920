#include "player/jump_assist_toggle.h"

#include "core/save_keys.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui_toggle.h"

void JumpAssistToggle::Start() {
  if (auto* toggle = GetEntity().Component<mox::UiToggle>())
    toggle->SetIsOnWithoutNotify(GetEngine().Store().GetInt(save_keys::kJumpAssist, 0) == 1);
}

void JumpAssistToggle::Changed(bool on) {
  GetEngine().Store().SetInt(save_keys::kJumpAssist, on ? 1 : 0);
}
