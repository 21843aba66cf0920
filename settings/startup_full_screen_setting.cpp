#include "settings/startup_full_screen_setting.h"

#include "core/os.h"
#include "core/save_keys.h"
#include "platform/engine/engine.h"
#include "platform/render/window.h"
#include "settings/display_codes.h"

void 起動時フルスクリーン設定::Start() {
  auto* window = GetEngine().System<mox::Window>();
  if (!window) return;
  const mox::Resolution screen = window->CurrentResolution();
  ScreenWidth = screen.width;
  ScreenHeight = screen.height;
  full = GetEngine().Store().GetInt(save_keys::kFull, 0);
  Asp = GetEngine().Store().GetInt(save_keys::kScreen, 0);
  const bool fullScreen = full != 0 || OS::And;
  if (Asp != display_codes::kCode4_3 || !OS::And) {
    if (const auto size = display_codes::FixedSize(Asp)) {
      ScreenWidth = size->width;
      ScreenHeight = size->height;
    }
  }
  window->SetResolution(ScreenWidth, ScreenHeight, fullScreen);
}
