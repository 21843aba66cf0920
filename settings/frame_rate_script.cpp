#include "settings/frame_rate_script.h"

#include "core/save_keys.h"
#include "platform/engine/engine.h"
#include "platform/render/window.h"

void フレームレートScript::Start() {
  auto* window = GetEngine().System<mox::Window>();
  if (!window) return;
  if (GetEngine().Store().GetInt(save_keys::kVSync, 0) == 1) {
    window->SetVSyncCount(0);
    GetEngine().GetLog().Info("vSyncOFF");
  } else {
    window->SetVSyncCount(1);
  }
}

void フレームレートScript::フレームレート変更(int fl) {
  フレームレート = fl;
  if (auto* window = GetEngine().System<mox::Window>()) window->SetTargetFrameRate(fl);
}
