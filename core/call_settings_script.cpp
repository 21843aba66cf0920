#include "core/call_settings_script.h"

#include "core/scene_names.h"
#include "platform/engine/engine.h"

void CallSettingsScript::StringArgFunction() {
  GetEngine().LoadScene(scenes::kSettings);
}
