#include "core/gameover_continue_script.h"

#include "core/save_keys.h"
#include "core/scene_names.h"
#include "platform/engine/engine.h"

void GameoverContinueScript::Start() {
  Level = GetEngine().Store().GetString(save_keys::kContinueLevel, save_keys::kContinueLevelContinueDefault);
}

void GameoverContinueScript::StringArgFunction(int a) {
  auto& store = GetEngine().Store();
  // Any non-zero argument continues with score 0 and 30 coins; zero gives up, which also clears
  // the continue point.
  if (a != 0) {
    store.SetInt(save_keys::kScore, 0);
    store.SetInt(save_keys::kCoin, 30);
    GetEngine().LoadScene(Level);
  } else {
    store.SetString(save_keys::kScene, scenes::kNoContinuePoint);
    GetEngine().LoadScene(scenes::kTitle);
  }
}
