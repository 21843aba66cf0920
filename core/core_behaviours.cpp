#include "core/core_behaviours.h"

#include "core/ads_script.h"
#include "core/call_continue.h"
#include "core/call_manual_script.h"
#include "core/call_scene_debug_button.h"
#include "core/call_settings_script.h"
#include "core/call_stage1_script.h"
#include "core/call_title.h"
#include "core/call_title_at_first_script.h"
#include "core/callcontroller.h"
#include "core/callstartup_script.h"
#include "core/clear_count_stars.h"
#include "core/cleared_level_save_script.h"
#include "core/destroy_by_clear_count.h"
#include "core/gameover_continue_script.h"
#include "core/label_text.h"
#include "core/level_clear_sound_script.h"
#include "core/load_continue_script.h"
#include "core/menu_button_look.h"
#include "core/menu_column.h"
#include "core/namewhite.h"
#include "core/object_os_switch.h"
#include "core/one_click_button.h"
#include "core/os.h"
#include "core/panel_switch.h"
#include "core/save_contents_display.h"
#include "core/save_continue_level_script.h"
#include "core/save_date_eraser.h"
#include "core/save_level_script.h"
#include "core/save_store_button.h"
#include "core/save_user_name_script.h"
#include "core/show_by_stored_value.h"
#include "core/sound_controller.h"
#include "core/sound_levels_script.h"
#include "core/sound_script.h"
#include "core/sound_test_row.h"
#include "core/sound_test_script.h"
#include "core/title_continue_button.h"
#include "core/version_display.h"
#include "core/volume_slider.h"
#include "core/which_root_save.h"

void RegisterCoreBehaviours(mox::BehaviourRegistry& r) {
  r.Add<OS>("OS")
      .Field("Windows", &OS::Windows)
      .Field("Android", &OS::Android)
      .Field("Android2", &OS::Android2)
      .Field("debug", &OS::debug)
      .Field("beta", &OS::beta)
      .Field("Version", &OS::Version);
  r.AddSharedReset(&OS::ResetShared);
  r.Add<ObjectOsSwitch>("ObjectOsSwitch")
      .Field("Windows", &ObjectOsSwitch::Windows)
      .Field("Android", &ObjectOsSwitch::Android)
      .Field("betaON", &ObjectOsSwitch::betaON)
      .Field("betaOFF", &ObjectOsSwitch::betaOFF);

  r.Add<SaveLevelScript>("SaveLevelScript").Field("Scene", &SaveLevelScript::Scene);
  r.AddSharedReset(&SaveLevelScript::ResetShared);
  r.Add<SaveContinueLevelScript>("SaveContinueLevelScript")
      .Field("Continue", &SaveContinueLevelScript::Continue);
  r.Add<CallStage1Script>("CallStage1Script")
      .Method("StringArgFunction", &CallStage1Script::StringArgFunction);
  r.AddSharedReset(&CallStage1Script::ResetShared);
  r.Add<GameoverContinueScript>("GameoverContinueScript")
      .Field("Level", &GameoverContinueScript::Level)
      .Method("StringArgFunction", &GameoverContinueScript::StringArgFunction);
  r.Add<タイトルからコンテニューがめん>("タイトルからコンテニューがめん")
      .Field("ads", &タイトルからコンテニューがめん::ads)
      .Method("StringArgFunction", &タイトルからコンテニューがめん::StringArgFunction);
  r.Add<ClearedLevelSaveScript>("ClearedLevelSaveScript")
      .Field("クリアした回数", &ClearedLevelSaveScript::クリアした回数);
  r.Add<SaveDateEraser>("SaveDateEraser").Method("StringArgFunction", &SaveDateEraser::StringArgFunction);

  r.Add<CallTitleAtFirstScript>("CallTitleAtFirstScript")
      .Method("LoadContinue", &CallTitleAtFirstScript::LoadContinue)
      .Method("LoadTitle", &CallTitleAtFirstScript::LoadTitle);
  r.Add<CallSceneDebugButton>("CallSceneDebugButton")
      .Field("mask", &CallSceneDebugButton::mask)
      .Field("time", &CallSceneDebugButton::time)
      .Field("Scene", &CallSceneDebugButton::Scene)
      .Method("StringArgFunction", &CallSceneDebugButton::StringArgFunction)
      .Method("Maskcall", &CallSceneDebugButton::Maskcall);
  r.Add<CallManualScript>("CallManualScript")
      .Method("StringArgFunction", &CallManualScript::StringArgFunction);
  r.Add<CallSettingsScript>("CallSettingsScript")
      .Method("StringArgFunction", &CallSettingsScript::StringArgFunction);

  r.Add<SaveUserNameScript>("SaveUserNameScript")
      .Field("name", &SaveUserNameScript::name)
      .Field("inputField", &SaveUserNameScript::inputField)
      .Method("Namechange", &SaveUserNameScript::Namechange);
  r.Add<Namewhite>("Namewhite").Field("NAME", &Namewhite::NAME);
  r.Add<クリア回数でデストロイ>("クリア回数でデストロイ")
      .Field("mode", &クリア回数でデストロイ::mode)
      .Field("クリア回数", &クリア回数でデストロイ::クリア回数);
  r.Add<クリア回数星表示>("クリア回数星表示")
      .Field("e", &クリア回数星表示::e)
      .Field("n", &クリア回数星表示::n)
      .Field("h", &クリア回数星表示::h)
      .Field("c", &クリア回数星表示::c);
  r.Add<whichrootSave>("whichrootSave")
      .Field("number", &whichrootSave::number)
      .Field("level", &whichrootSave::level)
      .Field("MODE", &whichrootSave::MODE)
      .Field("map", &whichrootSave::map)
      .Field("mapxyz", &whichrootSave::mapxyz);
  r.Add<SaveStoreButton>("SaveStoreButton")
      .Field("key", &SaveStoreButton::key)
      .Method("Intdayo", &SaveStoreButton::Intdayo)
      .Method("Stringdayo", &SaveStoreButton::Stringdayo);
  r.Add<SaveStoreの内容でデストロイ>("SaveStoreの内容でデストロイ")
      .Field("INT", &SaveStoreの内容でデストロイ::INT)
      .Field("KEY", &SaveStoreの内容でデストロイ::KEY)
      .Field("INT比較", &SaveStoreの内容でデストロイ::INT比較)
      .Field("STRING比較", &SaveStoreの内容でデストロイ::STRING比較)
      .Field("TF", &SaveStoreの内容でデストロイ::TF)
      .Field("des", &SaveStoreの内容でデストロイ::des);
  r.Add<LoadContinueScript>("LoadContinueScript")
      .Field("Name", &LoadContinueScript::Name)
      .Field("Level", &LoadContinueScript::Level)
      .Method("StringArgFunction", &LoadContinueScript::StringArgFunction);
  r.Add<セーブ内容表示>("セーブ内容表示");

  r.Add<versionHyouzi>("versionHyouzi")
      .Field("Btext", &versionHyouzi::Btext)
      .Field("Atext", &versionHyouzi::Atext)
      .Field("UI", &versionHyouzi::UI);
  r.Add<CallstartupScript>("CallstartupScript")
      .Field("Slider", &CallstartupScript::Slider)
      .Field("joyconManager", &CallstartupScript::joyconManager)
      .Field("JoyConM", &CallstartupScript::JoyConM)
      .Field("joyconPanel", &CallstartupScript::joyconPanel)
      .Method("Call", &CallstartupScript::Call)
      .Method("CallandJoyconON", &CallstartupScript::CallandJoyconON);
  r.Add<CallTitle>("CallTitle");
  r.Add<CallContinue>("CallContinue")
      .Field("old", &CallContinue::old)
      .Method("Callcontinuescreen", &CallContinue::Callcontinuescreen);
  r.Add<Callcontroller>("Callcontroller")
      .Field("強制時間遷移", &Callcontroller::強制時間遷移)
      .Field("無操作時間遷移", &Callcontroller::無操作時間遷移)
      .Field("タッチ遷移", &Callcontroller::タッチ遷移)
      .Field("強制時間遷移までの時間", &Callcontroller::強制時間遷移までの時間)
      .Field("無操作時間遷移までの時間", &Callcontroller::無操作時間遷移までの時間)
      .Field("長押し判別時間", &Callcontroller::長押し判別時間)
      .Field("タイトルに遷移", &Callcontroller::タイトルに遷移)
      .Field("遷移先scene名", &Callcontroller::遷移先scene名)
      .Field("timer", &Callcontroller::timer)
      .Field("長押しtimer", &Callcontroller::長押しtimer);
  r.Add<一度きりのボタン>("一度きりのボタン")
      .Field("btn", &一度きりのボタン::btn)
      .Method("OneClick", &一度きりのボタン::OneClick);
  r.Add<AdsScript>("AdsScript");

  // Music and the player's sound levels.
  r.Add<SoundController>("SoundController")
      .Field("BGMList", &SoundController::BGMList)
      .Field("source", &SoundController::source)
      .Field("MasterVolume", &SoundController::MasterVolume);
  r.Add<SoundScript>("SoundScript")
      .Field("DontDestroyEnabled", &SoundScript::DontDestroyEnabled)
      .Field("LEVEL", &SoundScript::LEVEL)
      .Field("stage1", &SoundScript::stage1)
      .Field("LEVELSTART", &SoundScript::LEVELSTART)
      .Field("LEVELSTART1", &SoundScript::LEVELSTART1)
      .Field("LEVELSTART2", &SoundScript::LEVELSTART2)
      .Field("LEVELSTART3", &SoundScript::LEVELSTART3)
      .Field("LEVELSTART4", &SoundScript::LEVELSTART4)
      .Field("LEVELSTART5", &SoundScript::LEVELSTART5)
      .Field("LEVELSTART6", &SoundScript::LEVELSTART6)
      .Field("LEVELSTART7", &SoundScript::LEVELSTART7)
      .Field("LEVELSTART8", &SoundScript::LEVELSTART8)
      .Field("LEVELSTART9", &SoundScript::LEVELSTART9)
      .Field("LEVELSTART10", &SoundScript::LEVELSTART10)
      .Field("LEVELSTART11", &SoundScript::LEVELSTART11)
      .Field("LEVELSTART12", &SoundScript::LEVELSTART12)
      .Field("LEVELSTART13", &SoundScript::LEVELSTART13)
      .Field("LEVELSTART14", &SoundScript::LEVELSTART14)
      .Field("LEVELSTART15", &SoundScript::LEVELSTART15)
      .Field("LEVELCHANGESTART", &SoundScript::LEVELCHANGESTART)
      .Field("LEVELEND1", &SoundScript::LEVELEND1)
      .Field("LEVELEND2", &SoundScript::LEVELEND2)
      .Field("LEVELEND3", &SoundScript::LEVELEND3)
      .Field("LEVELEND4", &SoundScript::LEVELEND4)
      .Field("LEVELEND5", &SoundScript::LEVELEND5)
      .Field("LEVELEND6", &SoundScript::LEVELEND6)
      .Field("LEVELEND7", &SoundScript::LEVELEND7)
      .Field("LEVELEND8", &SoundScript::LEVELEND8)
      .Field("LEVELEND9", &SoundScript::LEVELEND9)
      .Field("LEVELEND10", &SoundScript::LEVELEND10)
      .Field("LEVELEND11", &SoundScript::LEVELEND11)
      .Field("LEVELEND12", &SoundScript::LEVELEND12)
      .Field("LEVELEND13", &SoundScript::LEVELEND13)
      .Field("loop", &SoundScript::loop)
      .Field("loopstart", &SoundScript::loopstart)
      .Field("loopfinish", &SoundScript::loopfinish);
  r.Add<LevelClearSoundScript>("LevelClearSoundScript").Field("Clear", &LevelClearSoundScript::Clear);
  r.Add<SoundLevelsScript>("SoundLevelsScript");
  r.Add<VolumeSlider>("VolumeSlider")
      .Field("key", &VolumeSlider::key)
      .Method("SetLevel", &VolumeSlider::SetLevel);
  r.Add<SoundTestScript>("SoundTestScript")
      .Field("musicList", &SoundTestScript::musicList)
      .Field("effectList", &SoundTestScript::effectList)
      .Field("row", &SoundTestScript::row)
      .Field("rowsPerColumn", &SoundTestScript::rowsPerColumn)
      .Field("spacing", &SoundTestScript::spacing)
      .Field("player", &SoundTestScript::player)
      .Field("effects", &SoundTestScript::effects)
      .Field("nowPlaying", &SoundTestScript::nowPlaying)
      .Field("loop", &SoundTestScript::loop)
      .Method("Play", &SoundTestScript::Play)
      .Method("Stop", &SoundTestScript::Stop)
      .Method("SetLoop", &SoundTestScript::SetLoop);
  r.Add<SoundTestRow>("SoundTestRow").Method("Play", &SoundTestRow::Play);

  // The menus' look and layout, set once in the templates.
  r.Add<MenuButtonLook>("MenuButtonLook")
      .Field("normal", &MenuButtonLook::normal)
      .Field("hover", &MenuButtonLook::hover)
      .Field("pressed", &MenuButtonLook::pressed)
      .Field("focused", &MenuButtonLook::focused)
      .Field("textColour", &MenuButtonLook::textColour)
      .Field("highlightColour", &MenuButtonLook::highlightColour)
      .Field("back", &MenuButtonLook::back);
  r.Add<LabelText>("LabelText").Field("text", &LabelText::text);
  r.Add<MenuColumn>("MenuColumn")
      .Field("spacing", &MenuColumn::spacing)
      .Field("horizontal", &MenuColumn::horizontal);
  r.Add<PanelSwitch>("PanelSwitch")
      .Field("show", &PanelSwitch::show)
      .Field("hide", &PanelSwitch::hide)
      .Field("focus", &PanelSwitch::focus)
      .Method("Switch", &PanelSwitch::Switch);
}
