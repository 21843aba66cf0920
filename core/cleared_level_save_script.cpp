#include "core/cleared_level_save_script.h"

#include "core/save_keys.h"
#include "platform/engine/engine.h"

void ClearedLevelSaveScript::Start() {
  auto& store = GetEngine().Store();
  auto& log = GetEngine().GetLog();
  const int m = store.GetInt(save_keys::kLevel, save_keys::kLevelDefault);
  クリアした回数 = store.GetInt(save_keys::ModeStar(m), 0) + 1;
  store.SetInt(save_keys::ModeStar(m), クリアした回数);
  log.Info("oldlevel:" + std::to_string(store.GetInt(save_keys::kClearLevel, save_keys::kClearLevelDefault)));
  log.Info("callstage1level:" + std::to_string(m));
  // The stored mode never goes down: clearing mode 1 after mode 2 leaves 2.
  if (m >= store.GetInt(save_keys::kClearLevel, save_keys::kClearLevelDefault))
    store.SetInt(save_keys::kClearLevel, m);
  log.Info("newlevel:" + std::to_string(store.GetInt(save_keys::kClearLevel, save_keys::kClearLevelDefault)));
}
