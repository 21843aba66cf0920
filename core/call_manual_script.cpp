#include "core/call_manual_script.h"

#include "core/scene_names.h"
#include "platform/engine/engine.h"

void CallManualScript::StringArgFunction() {
  GetEngine().LoadScene(scenes::kManual);
}
