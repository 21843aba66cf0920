#include "stage/only_easy_block_script.h"

#include "core/save_keys.h"
#include "platform/engine/engine.h"

void OnlyEasyBlockScript::Awake() {
  level = GetEngine().Store().GetInt(save_keys::kLevel, save_keys::kLevelDefault);
  if ((level == 1 && !normal) || (level == 2 && !hard) || level == 3) GetEngine().Destroy(GetEntity());
}
