#include "settings/settings_behaviours.h"

#include "settings/display_choice_mark.h"
#include "settings/display_readout.h"
#include "settings/frame_rate_script.h"
#include "settings/panel_slide.h"
#include "settings/screen_resolution_setting.h"
#include "settings/setting_ui.h"
#include "settings/startup_full_screen_setting.h"
#include "settings/vibration.h"
#include "settings/vive.h"
#include "settings/vsync_button.h"

void RegisterSettingsBehaviours(mox::BehaviourRegistry& r) {
  r.Add<画面解像度設定>("画面解像度設定")
      .Field("full", &画面解像度設定::full)
      .Field("isOn", &画面解像度設定::isOn)
      .Field("ScreenWidth", &画面解像度設定::ScreenWidth)
      .Field("ScreenHeight", &画面解像度設定::ScreenHeight)
      .Field("toggle", &画面解像度設定::toggle)
      .Method("ONOFF", &画面解像度設定::ONOFF)
      .Method("Change4_3", &画面解像度設定::Change4_3)
      .Method("Change16_9", &画面解像度設定::Change16_9)
      .Method("Change16_9_H", &画面解像度設定::Change16_9_H)
      .Method("Change16_9_L", &画面解像度設定::Change16_9_L)
      .Method("ChangeSetComputerScreen", &画面解像度設定::ChangeSetComputerScreen)
      .Method("Change2_1", &画面解像度設定::Change2_1)
      .Method("Change21_9", &画面解像度設定::Change21_9);
  r.Add<起動時フルスクリーン設定>("起動時フルスクリーン設定")
      .Field("full", &起動時フルスクリーン設定::full)
      .Field("Asp", &起動時フルスクリーン設定::Asp)
      .Field("ScreenWidth", &起動時フルスクリーン設定::ScreenWidth)
      .Field("ScreenHeight", &起動時フルスクリーン設定::ScreenHeight);
  r.Add<VsyncButton>("VsyncButton")
      .Field("V", &VsyncButton::V)
      .Method("StringArgFunction", &VsyncButton::StringArgFunction);
  r.Add<フレームレートScript>("フレームレートScript")
      .Field("フレームレート", &フレームレートScript::フレームレート)
      .Method("フレームレート変更", &フレームレートScript::フレームレート変更);
  r.Add<SettingUI>("SettingUI")
      .Field("anim", &SettingUI::anim)
      .Method("StringArgFunction", &SettingUI::StringArgFunction);
  r.Add<PanelSlide>("PanelSlide")
      .Field("content", &PanelSlide::content)
      .Field("distance", &PanelSlide::distance)
      .Field("seconds", &PanelSlide::seconds)
      .Method("SlideIn", &PanelSlide::SlideIn)
      .Method("SlideOut", &PanelSlide::SlideOut);
  r.Add<DisplayChoiceMark>("DisplayChoiceMark")
      .Field("width", &DisplayChoiceMark::width)
      .Field("height", &DisplayChoiceMark::height)
      .Field("frameRate", &DisplayChoiceMark::frameRate)
      .Field("mark", &DisplayChoiceMark::mark);
  r.Add<DisplayReadout>("DisplayReadout");
  r.AddSharedReset(&Vibration::ResetShared);
  r.Add<vive>("vive");
}
