#include "core/call_title_at_first_script.h"

#include "core/os.h"
#include "core/save_keys.h"
#include "core/save_level_script.h"
#include "core/scene_names.h"
#include "platform/engine/engine.h"

namespace {
constexpr float kContinueDelay = 3;
constexpr float kTitleDelay = 5;
}  // namespace

void CallTitleAtFirstScript::Start() {
  auto& store = GetEngine().Store();
  // Writing back what was read changes no existing setting, but stores the default when the key is
  // missing.
  store.SetFloat(save_keys::kGyro, store.GetFloat(save_keys::kGyro, save_keys::kGyroDefault));
  if (SaveLevelScript::Continue != scenes::kNoContinuePoint)
    Invoke("LoadContinue", kContinueDelay);
  else
    Invoke("LoadTitle", kTitleDelay);
}

void CallTitleAtFirstScript::LoadContinue() {
  GetEngine().LoadScene(OS::And2 ? scenes::kContinueAds : scenes::kContinue);
}

void CallTitleAtFirstScript::LoadTitle() {
  GetEngine().LoadScene(scenes::kTitle);
}
