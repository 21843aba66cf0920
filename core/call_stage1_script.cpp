#include "core/call_stage1_script.h"

#include "core/save_keys.h"
#include "core/scene_names.h"
#include "platform/engine/engine.h"

namespace {
constexpr int kNewGameCoins = 30;
}

// The two values are static and outlive the entity, so destroying it does not clear them.
void CallStage1Script::ResetShared() {
  level = 0;
  coin = 0;
}

void CallStage1Script::Update() {
  const std::string& scene = GetEngine().ActiveScene();
  if (scene == scenes::kGameover || scene == scenes::kScoreClear1 || scene == scenes::kStage999 ||
      scene == scenes::kResult || scene == scenes::kManual || scene == scenes::kSettings) {
    GetEngine().Destroy(GetEntity());
  } else if (scene == scenes::kContinue || scene == scenes::kContinueAds) {
    level = GetEngine().Store().GetInt(save_keys::kLevel, save_keys::kLevelDefault);
  }
}

void CallStage1Script::StringArgFunction(int mode) {
  auto& store = GetEngine().Store();
  level = mode;
  GetEngine().GetLog().Info("LEVEL=" + std::to_string(mode));
  store.SetInt(save_keys::kLevel, mode);
  store.SetInt(save_keys::kScore, 0);
  coin = kNewGameCoins;
  store.SetInt(save_keys::kCoin, kNewGameCoins);
  store.SetInt(save_keys::kMiss, 0);
  GetEngine().LoadScene(scenes::kLevel1);
}
