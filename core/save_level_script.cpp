#include "core/save_level_script.h"

#include <array>
#include <map>

#include "core/save_keys.h"
#include "core/scene_names.h"
#include "platform/engine/engine.h"

namespace {

constexpr std::array<const char*, 33> kNeverRecorded{"LOADING",
                                                     "startup",
                                                     "Title",
                                                     "gameover",
                                                     "Continue",
                                                     "L999",
                                                     "L1000",
                                                     "L1001",
                                                     "L9999",
                                                     "TitleModeSelect",
                                                     "Settings",
                                                     "Manual",
                                                     "Stage999",
                                                     "GameoverContinue",
                                                     "SaveDelete",
                                                     "ContinueAds",
                                                     "GameoverContinueAds",
                                                     "OP",
                                                     "EndlessA",
                                                     "TitleEndlessSelect",
                                                     "EndlessB",
                                                     "EndlessC",
                                                     "EndlessD",
                                                     "EndlessE",
                                                     "RESULT",
                                                     "TitleEditDataSelect",
                                                     "CourseMakePlay",
                                                     "CourseMakeSet",
                                                     "TitleOnlineEditDataSelect",
                                                     "CourseMakePlayOnline",
                                                     "CourseUpload",
                                                     "CourseUploadFinish",
                                                     "ControllerSettings"};

// Entering these also clears the continue point.
constexpr std::array<const char*, 4> kResetsContinuePoint{"L999", "L1000", "L9999", "Stage999"};

const std::map<std::string, const char*>& ActLabels() {
  static const std::map<std::string, const char*> labels = [] {
    std::map<std::string, const char*> m{
        {"Level1", "LEVEL1-Act1"},   {"L18", "LEVEL1-Act2"},    {"L13", "LEVEL1-Act3"},
        {"Level2", "LEVEL2A-Act1"},  {"L29", "LEVEL2A-Act2"},   {"L212", "LEVEL2A-Act3"},
        {"Level20", "LEVEL2B-Act1"}, {"Level3", "LEVEL3-Act1"}, {"L310", "LEVEL3-Act2"},
        {"L312", "LEVEL3-Act3"},     {"Level4", "LEVEL4-Act1"}, {"L412", "LEVEL4-Act2"},
        {"L413", "LEVEL4-Act3"},     {"Level5", "LEVEL5"}};
    // Acts 2 and 3 of the second route share one scene; the later entry wins, as it was entered last.
    m["Laaa"] = "LEVEL2B-Act2";
    m["Laaa"] = "LEVEL2B-Act3";
    return m;
  }();
  return labels;
}

}  // namespace

void SaveLevelScript::ResetShared() {
  Continue = scenes::kNoContinuePoint;
  最終到達点 = "LEVEL1-Act1";
}

bool SaveLevelScript::IsNeverRecorded(const std::string& scene) {
  for (const char* s : kNeverRecorded)
    if (scene == s) return true;
  return false;
}

const char* SaveLevelScript::ActLabel(const std::string& scene) {
  auto it = ActLabels().find(scene);
  return it == ActLabels().end() ? nullptr : it->second;
}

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
