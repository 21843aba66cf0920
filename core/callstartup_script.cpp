#include "core/callstartup_script.h"

#include "core/save_keys.h"
#include "core/scene_names.h"
#include "platform/engine/engine.h"
#include "platform/joycon/joycon_manager.h"
#include "platform/ui/ui_slider.h"

namespace {
constexpr float kJoyconDelay = 0.5f;
constexpr float kScanWait = 0.5f;
constexpr float kLoadDelay = 0.3f;
constexpr int kJoyconScheme = 2;
}  // namespace

void CallstartupScript::Start() {
  StartCoroutine(StartUp());
}

mox::Task CallstartupScript::StartUp() {
  co_await mox::WaitSeconds(kJoyconDelay);
  JoyconLoad();
  co_await mox::WaitSeconds(kScanWait);
  // With a right Joy-Con the panel's buttons go on from here.
  if (StartUpWait()) co_return;
  co_await mox::WaitSeconds(kLoadDelay);
  Call();
}

void CallstartupScript::JoyconLoad() {
  if (mox::Entity* m = JoyConM.Get()) m->SetActive(true);
}

bool CallstartupScript::StartUpWait() {
  mox::Entity* holder = joyconManager.Get();
  auto* manager = holder ? holder->Get<mox::JoyconManager>() : nullptr;
  if (!manager || !manager->joyconR) return false;
  if (mox::Entity* panel = joyconPanel.Get()) panel->SetActive(true);
  return true;
}

void CallstartupScript::Call() {
  // Both panel buttons, or a button and the timer, may ask in one frame: the screen is loaded once.
  if (async) return;
  StartCoroutine(LoadStartup());
}

// Stores the control scheme first, then takes the same guarded path as Call.
void CallstartupScript::CallandJoyconON() {
  GetEngine().Store().SetInt(save_keys::kSoftKey, kJoyconScheme);
  Call();
}

mox::Task CallstartupScript::LoadStartup() {
  if (mox::Entity* panel = joyconPanel.Get()) panel->SetActive(false);
  async = GetEngine().LoadSceneAsync(scenes::kStartup);
  // The bar is looked up afresh each frame; without one, the load goes on and just shows no
  // progress.
  while (!async->done) {
    mox::Entity* bar = Slider.Get();
    if (auto* slider = bar ? bar->Component<mox::UiSlider>() : nullptr) slider->SetValue(async->progress);
    co_await mox::NextFrame();
  }
}
