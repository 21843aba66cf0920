#include "settings/screen_resolution_setting.h"

#include <string>

#include "core/save_keys.h"
#include "platform/engine/engine.h"
#include "platform/render/window.h"
#include "platform/ui/ui_toggle.h"
#include "settings/display_codes.h"

void 画面解像度設定::Start() {
  full = GetEngine().Store().GetInt(save_keys::kFull, 0);
  if (auto* window = GetEngine().System<mox::Window>()) {
    const mox::Resolution screen = window->CurrentResolution();
    ScreenWidth = screen.width;
    ScreenHeight = screen.height;
  }
  // The switch only shows the stored state here; it applies nothing until the player uses it.
  mox::UiToggle* control = toggle ? toggle->Component<mox::UiToggle>() : nullptr;
  if (full == 1 && control) control->SetIsOnWithoutNotify(true);
  isOn = full == 1;
}

void 画面解像度設定::ONOFF() {
  isOn = !isOn;
  GetEngine().Store().SetInt(save_keys::kFull, isOn ? 1 : 0);
  GetEngine().GetLog().Info(isOn ? "ON" : "OFF");
  Apply(ScreenWidth, ScreenHeight);
}

void 画面解像度設定::Change4_3() {
  Choose(display_codes::kCode4_3);
}

void 画面解像度設定::Change16_9() {
  Choose(display_codes::kCode16_9);
}

void 画面解像度設定::Change16_9_H() {
  Choose(display_codes::kCode16_9_H);
}

void 画面解像度設定::Change16_9_L() {
  Choose(display_codes::kCode16_9_L);
}

void 画面解像度設定::ChangeSetComputerScreen() {
  Choose(display_codes::kCodeComputerScreen);
}

void 画面解像度設定::Change2_1() {
  Choose(display_codes::kCode2_1);
}

void 画面解像度設定::Change21_9() {
  Choose(display_codes::kCode21_9);
}

void 画面解像度設定::Choose(int code) {
  if (const auto size = display_codes::FixedSize(code)) {
    ScreenWidth = size->width;
    ScreenHeight = size->height;
  }
  Apply(ScreenWidth, ScreenHeight);
  GetEngine().Store().SetInt(save_keys::kScreen, code);
  GetEngine().GetLog().Info(code == display_codes::kCodeComputerScreen
                                ? std::string(display_codes::kLogComputerScreen)
                                : std::to_string(ScreenWidth) + "*" + std::to_string(ScreenHeight));
}

void 画面解像度設定::Apply(int width, int height) {
  if (auto* window = GetEngine().System<mox::Window>()) window->SetResolution(width, height, isOn);
}
