#include "score/timer_script.h"

#include <array>
#include <cmath>

#include "core/save_keys.h"
#include "core/scene_names.h"
#include "platform/engine/engine.h"

namespace {

constexpr std::array<const char*, 29> kStillScenes{"Level1",
                                                   "Level2",
                                                   "Level3",
                                                   "Level4",
                                                   "Level5",
                                                   "Level6",
                                                   "Level20",
                                                   "L52",
                                                   "Continue",
                                                   "ContinueAds",
                                                   "GameoverContinue",
                                                   "GameoverContinueAds",
                                                   "LOADING",
                                                   "startup",
                                                   "OP",
                                                   "Title",
                                                   "TitleModeSelect",
                                                   "Settings",
                                                   "Manual",
                                                   "ControllerSettings",
                                                   "TitleEndlessSelect",
                                                   "EndlessA",
                                                   "EndlessB",
                                                   "EndlessC",
                                                   "EndlessD",
                                                   "EndlessE",
                                                   "TitleEditDataSelect",
                                                   "TitleOnlineEditDataSelect",
                                                   "CourseMakeSet"};

}  // namespace

void TimerScript::ResetShared() {
  minute = 0;
  outputsecond = 0;
}

bool TimerScript::ClockStandsStill(const std::string& scene) {
  for (const char* s : kStillScenes)
    if (scene == s) return true;
  return false;
}

void TimerScript::Start() {
  GetEngine().DontDestroyOnLoad(GetEntity());
  minute = 0;
  second = 0;
  outputsecond = 0;
}

void TimerScript::Update() {
  auto& store = GetEngine().Store();
  Scene = GetEngine().ActiveScene();
  if (Scene == scenes::kLevel1) {
    minute = 0;
    second = 0;
    outputsecond = 0;
  }
  if (Scene == scenes::kContinue || Scene == scenes::kContinueAds) {
    minute = store.GetInt(save_keys::kMinutes, 0);
    second = store.GetFloat(save_keys::kSeconds, 0.0f);
  }
  if (!(GetEngine().GetTime().timeScale > 0) || ClockStandsStill(Scene)) return;
  second += GetEngine().GetTime().deltaTime;
  if (second >= 60) {
    minute += 1;
    second -= 60;
  }
  const float fraction = std::fmod(second, 1.0f);
  if (fraction >= -0.1f && fraction <= 0.1f) {
    outputsecond = static_cast<int>(std::floor(second));
    store.SetInt(save_keys::kMinutes, minute);
    store.SetFloat(save_keys::kSeconds, second);
  }
}

void TimerScript::TimerReset() {
  second = 0;
  minute = 0;
}
