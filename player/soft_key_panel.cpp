#include "player/soft_key_panel.h"

#include <algorithm>
#include <set>

#include "core/save_keys.h"
#include "core/scene_names.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui_slider.h"

namespace {

constexpr float kHold = 0.09f;
constexpr int kJoyconScheme = 2;

// Menus, cards and the game over: no soft keys there.
const std::set<std::string>& MenuScenes() {
  static const std::set<std::string> menus{scenes::kTitle,
                                           scenes::kContinue,
                                           scenes::kContinueAds,
                                           scenes::kGameoverContinue,
                                           scenes::kGameoverContinueAds,
                                           scenes::kLoading,
                                           scenes::kManual,
                                           scenes::kResult,
                                           scenes::kSaveDelete,
                                           scenes::kSettings,
                                           scenes::kStartup,
                                           scenes::kTitleEndlessSelect,
                                           scenes::kTitleModeSelect,
                                           scenes::kOp,
                                           scenes::Level(scenes::kLevelCount),
                                           scenes::kGameover,
                                           scenes::kDebugTitle,
                                           scenes::kTitleEditDataSelect,
                                           scenes::kTitleOnlineEditDataSelect,
                                           scenes::kCourseUploadFinish,
                                           scenes::kCourseUpload,
                                           scenes::kCourseMakeSet,
                                           scenes::kControllerSettings,
                                           scenes::kDebugMake};
  return menus;
}

mox::UiSlider* SliderOf(const mox::EntityRef& ref) {
  mox::Entity* e = ref.Get();
  return e ? e->Component<mox::UiSlider>() : nullptr;
}

}  // namespace

void ソフトウェアキーボードScript::ResetShared() {
  Jump = false;
  Attack = false;
  Move = 0;
}

bool ソフトウェアキーボードScript::IsMenuScene(const std::string& scene) {
  return MenuScenes().count(scene) > 0;
}

void ソフトウェアキーボードScript::Awake() {
  GetEngine().DontDestroyOnLoad(GetEntity());
  auto& store = GetEngine().Store();
  // A Joy-Con chosen at start-up lasts until the game closes.
  if (store.GetInt(save_keys::kSoftKey, 0) == kJoyconScheme) store.SetInt(save_keys::kSoftKey, 0);
}

void ソフトウェアキーボードScript::Update() {
  const int scheme = GetEngine().Store().GetInt(save_keys::kSoftKey, 0);
  if (scheme == 1)
    SoftKey = true;
  else if (scheme == 0 || scheme == kJoyconScheme)
    SoftKey = false;
  nowScene = GetEngine().ActiveScene();
  mox::UiSlider* slider = SliderOf(move);
  const bool shown = SoftKey && !IsMenuScene(nowScene);
  if (!shown && slider) slider->SetValueWithoutNotify(0);
  if (mox::Entity* root = UI.Get(); root && root->ActiveSelf() != shown) root->SetActive(shown);
  Move = slider ? std::clamp(slider->Value(), -1.0f, 1.0f) : 0;
}

void ソフトウェアキーボードScript::JuOn() {
  Jump = true;
  Invoke("JuOff", kHold);
}

void ソフトウェアキーボードScript::JuOff() {
  Jump = false;
}

void ソフトウェアキーボードScript::AtOn() {
  Attack = true;
  Invoke("AtOff", kHold);
}

void ソフトウェアキーボードScript::AtOff() {
  Attack = false;
}

void ソフトウェアキーボードScript::Sliderexit() {
  if (mox::UiSlider* slider = SliderOf(move)) slider->SetValueWithoutNotify(0);
  Move = 0;
}
