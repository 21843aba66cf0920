#include "score/hi_score_script.h"

#include "core/call_stage1_script.h"
#include "core/save_keys.h"
#include "core/scene_names.h"
#include "platform/engine.h"
#include "score/score_script.h"

namespace {

int* BestField(int mode) {
  switch (mode) {
    case 0:
      return &HiScoreScript::easyhigh;
    case 1:
      return &HiScoreScript::normalhigh;
    case 2:
      return &HiScoreScript::hardhigh;
    case 3:
      return &HiScoreScript::chaoshigh;
    default:
      return nullptr;
  }
}

}  // namespace

void HiScoreScript::ResetShared() {
  easyhigh = save_keys::kEasyHighDefault;
  normalhigh = save_keys::kNormalHighDefault;
  hardhigh = save_keys::kHardHighDefault;
  chaoshigh = save_keys::kChaosHighDefault;
}

bool HiScoreScript::BestOf(int mode, const char*& key, int& startingValue) {
  switch (mode) {
    case 0:
      key = save_keys::kEasyHigh, startingValue = save_keys::kEasyHighDefault;
      return true;
    case 1:
      key = save_keys::kNormalHigh, startingValue = save_keys::kNormalHighDefault;
      return true;
    case 2:
      key = save_keys::kHardHigh, startingValue = save_keys::kHardHighDefault;
      return true;
    case 3:
      key = save_keys::kChaosHigh, startingValue = save_keys::kChaosHighDefault;
      return true;
    default:
      return false;
  }
}

void HiScoreScript::Start() {
  GetEngine().DontDestroyOnLoad(GetEntity());
  for (int mode = 0; mode < 4; ++mode) {
    const char* key;
    int start;
    BestOf(mode, key, start);
    *BestField(mode) = GetEngine().Store().GetInt(key, *BestField(mode));
  }
}

void HiScoreScript::Update() {
  auto& store = GetEngine().Store();
  Level = store.GetInt(save_keys::kLevel, CallStage1Script::level);
  const std::string& scene = GetEngine().ActiveScene();
  if (scene == scenes::kTitle || scene == scenes::kTitleModeSelect || scene == scenes::kLevel1 ||
      scene == scenes::kDebugTitle) {
    for (int mode = 0; mode < 4; ++mode) {
      const char* key;
      int start;
      BestOf(mode, key, start);
      *BestField(mode) = store.GetInt(key, start);
    }
    return;
  }
  const char* key;
  int start;
  if (!BestOf(Level, key, start)) return;
  if (ScoreScript::score >= *BestField(Level)) {
    *BestField(Level) = ScoreScript::score;
    store.SetInt(key, ScoreScript::score);
  }
}
