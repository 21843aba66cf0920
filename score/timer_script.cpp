#include "score/timer_script.h"

#include <cmath>
#include <set>
#include <string>

#include "core/save_keys.h"
#include "core/scene_names.h"
#include "platform/engine/engine.h"

namespace {

const std::set<std::string>& StillScenes() {
  static const std::set<std::string> still = [] {
    std::set<std::string> s{scenes::kRouteBCard,
                            scenes::kEnding,
                            scenes::kContinue,
                            scenes::kContinueAds,
                            scenes::kGameoverContinue,
                            scenes::kGameoverContinueAds,
                            scenes::kLoading,
                            scenes::kStartup,
                            scenes::kOp,
                            scenes::kTitle,
                            scenes::kTitleModeSelect,
                            scenes::kSettings,
                            scenes::kManual,
                            scenes::kControllerSettings,
                            scenes::kTitleEndlessSelect,
                            scenes::kTitleEditDataSelect,
                            scenes::kTitleOnlineEditDataSelect,
                            scenes::kCourseMakeSet};
    for (int level = 1; level <= scenes::kLevelCount; ++level) s.insert(scenes::Level(level));
    for (const char* stage : scenes::kEndlessStages) s.insert(stage);
    return s;
  }();
  return still;
}

}  // namespace

// Covers the static values; second belongs to the instance and is cleared in Start.
void TimerScript::ResetShared() {
  minute = 0;
  outputsecond = 0;
}

bool TimerScript::ClockStandsStill(const std::string& scene) {
  return StillScenes().count(scene) > 0;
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
  // Repeated on each frame the screen is active, so the fields stay at the stored time.
  if (Scene == scenes::kContinue || Scene == scenes::kContinueAds) {
    minute = store.GetInt(save_keys::kMinutes, 0);
    second = store.GetFloat(save_keys::kSeconds, 0.0f);
  }
  // Written as a negated comparison so that a NaN time scale stops the clock too.
  if (!(GetEngine().GetTime().timeScale > 0) || ClockStandsStill(Scene)) return;
  second += GetEngine().GetTime().deltaTime;
  if (second >= 60) {
    minute += 1;
    // Subtracting instead of zeroing keeps the excess: 60.02 becomes one minute and 0.02 seconds.
    second -= 60;
  }
  const float fraction = std::fmod(second, 1.0f);
  // Publishes near the start of a second, which avoids a store write on each frame: 12.05
  // publishes 12, while 12.5 leaves the earlier value.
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
