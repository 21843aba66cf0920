#include "settings/vsync_button.h"

#include "core/save_keys.h"
#include "core/text_display.h"
#include "platform/engine/engine.h"
#include "platform/render/window.h"

namespace {

constexpr const char* kLabelOn = "Vsync:ON";
constexpr const char* kLabelOff = "Vsync:OFF";

void SetVSync(mox::Engine& engine, int count) {
  if (auto* window = engine.System<mox::Window>()) window->SetVSyncCount(count);
}

}  // namespace

void VsyncButton::Start() {
  if (GetEngine().Store().GetInt(save_keys::kVSync, 0) != 1) return;
  ShowText(GetEntity(), kLabelOff);
  SetVSync(GetEngine(), 0);
  V = true;
}

void VsyncButton::StringArgFunction() {
  auto& store = GetEngine().Store();
  if (V) {
    store.SetInt(save_keys::kVSync, 0);
    V = false;
    ShowText(GetEntity(), kLabelOn);
    SetVSync(GetEngine(), 1);
    GetEngine().GetLog().Info("vSync = 30");
  } else {
    store.SetInt(save_keys::kVSync, 1);
    ShowText(GetEntity(), kLabelOff);
    SetVSync(GetEngine(), 0);
    GetEngine().GetLog().Info("vSync = 0");
    V = true;
  }
}
