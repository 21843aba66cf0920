#include "core/save_level_script.h"

#include <map>
#include <set>
#include <string>

#include "core/save_keys.h"
#include "core/scene_names.h"
#include "platform/engine/engine.h"

namespace {

const std::set<std::string>& NeverRecorded() {
  static const std::set<std::string> never = [] {
    std::set<std::string> s{scenes::kLoading,
                            scenes::kStartup,
                            scenes::kTitle,
                            scenes::kGameover,
                            scenes::kContinue,
                            scenes::kBetaNext,
                            scenes::kPractice,
                            scenes::kScoreClear1,
                            scenes::kScoreClear2,
                            scenes::kTitleModeSelect,
                            scenes::kSettings,
                            scenes::kManual,
                            scenes::kStage999,
                            scenes::kGameoverContinue,
                            scenes::kSaveDelete,
                            scenes::kContinueAds,
                            scenes::kGameoverContinueAds,
                            scenes::kOp,
                            scenes::kTitleEndlessSelect,
                            scenes::kResult,
                            scenes::kTitleEditDataSelect,
                            scenes::kCourseMakePlay,
                            scenes::kCourseMakeSet,
                            scenes::kTitleOnlineEditDataSelect,
                            scenes::kCourseMakePlayOnline,
                            scenes::kCourseUpload,
                            scenes::kCourseUploadFinish,
                            scenes::kControllerSettings};
    for (const char* stage : scenes::kEndlessStages) s.insert(stage);
    return s;
  }();
  return never;
}

// Entering these also clears the continue point.
constexpr const char* kResetsContinuePoint[] = {scenes::kBetaNext, scenes::kPractice, scenes::kScoreClear2,
                                                scenes::kStage999};

const std::map<std::string, const char*>& ActLabels() {
  static const std::map<std::string, const char*> labels = [] {
    std::map<std::string, const char*> m{
        {scenes::Level(1), "LEVEL1-Act1"},     {scenes::Section(18), "LEVEL1-Act2"},
        {scenes::Section(13), "LEVEL1-Act3"},  {scenes::Level(2), "LEVEL2A-Act1"},
        {scenes::Section(29), "LEVEL2A-Act2"}, {scenes::Section(212), "LEVEL2A-Act3"},
        {scenes::kRouteBCard, "LEVEL2B-Act1"}, {scenes::Level(3), "LEVEL3-Act1"},
        {scenes::Section(310), "LEVEL3-Act2"}, {scenes::Section(312), "LEVEL3-Act3"},
        {scenes::Level(4), "LEVEL4-Act1"},     {scenes::Section(412), "LEVEL4-Act2"},
        {scenes::Section(413), "LEVEL4-Act3"}, {scenes::Level(5), "LEVEL5"}};
    // Acts 2 and 3 of the second route share one scene; the later entry wins, as it was entered last.
    m[scenes::kRouteBActs] = "LEVEL2B-Act2";
    m[scenes::kRouteBActs] = "LEVEL2B-Act3";
    return m;
  }();
  return labels;
}

}  // namespace

// The label set here also serves as the default when Start finds no stored act.
void SaveLevelScript::ResetShared() {
  Continue = scenes::kNoContinuePoint;
  最終到達点 = "LEVEL1-Act1";
}

bool SaveLevelScript::IsNeverRecorded(const std::string& scene) {
  return NeverRecorded().count(scene) > 0;
}

// Returns null for a scene without a label, which Update takes as a sign to keep the previous one.
const char* SaveLevelScript::ActLabel(const std::string& scene) {
  auto it = ActLabels().find(scene);
  return it == ActLabels().end() ? nullptr : it->second;
}

// These names are for the log only; a mode outside 0 to 3 is logged as an error instead of
// stopping the game.
std::string SaveLevelScript::LevelLogName(int mode) {
  switch (mode) {
    case 0:
      return "EASY";
    case 1:
      return "NORMAL";
    case 2:
      return "HARD";
    case 3:
      return "CHAOS";
    default:
      return "ERROR!!";
  }
}

void SaveLevelScript::Start() {
  auto& store = GetEngine().Store();
  GetEngine().DontDestroyOnLoad(GetEntity());
  Continue = store.GetString(save_keys::kScene, save_keys::kSceneDefault);
  // The shared label is its own default, so with no stored act it keeps its value.
  最終到達点 = store.GetString(save_keys::kLevelAct, 最終到達点);
  GetEngine().GetLog().Info("Continue = " + Continue);
  GetEngine().GetLog().Info("LEVEL = " +
                            LevelLogName(store.GetInt(save_keys::kLevel, save_keys::kLevelDefault)));
}

void SaveLevelScript::Update() {
  auto& store = GetEngine().Store();
  // Every frame: the log file keeps it, the terminal shows it only with --verbose.
  GetEngine().GetLog().Trace("Continue = " + Continue);
  Scene = GetEngine().ActiveScene();
  if (!IsNeverRecorded(Scene)) {
    Continue = Scene;
    store.SetString(save_keys::kScene, Continue);
  } else {
    for (const char* s : kResetsContinuePoint)
      if (Scene == s) store.SetString(save_keys::kScene, scenes::kNoContinuePoint);
    Continue = store.GetString(save_keys::kScene, save_keys::kSceneDefault);
  }
  if (const char* label = ActLabel(Scene)) 最終到達点 = label;
  store.SetString(save_keys::kLevelAct, 最終到達点);
}
