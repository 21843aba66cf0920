#include "core/save_continue_level_script.h"

#include "core/save_keys.h"
#include "platform/engine/engine.h"

void SaveContinueLevelScript::Start() {
  Continue = GetEngine().ActiveScene();
  GetEngine().Store().SetString(save_keys::kContinueLevel, Continue);
}
