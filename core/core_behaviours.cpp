#include "core/core_behaviours.h"

#include "core/call_manual_script.h"
#include "core/call_scene_debug_button.h"
#include "core/call_settings_script.h"
#include "core/call_stage1_script.h"
#include "core/call_title_at_first_script.h"
#include "core/cleared_level_save_script.h"
#include "core/gameover_continue_script.h"
#include "core/object_os_switch.h"
#include "core/os.h"
#include "core/save_continue_level_script.h"
#include "core/save_date_eraser.h"
#include "core/save_level_script.h"
#include "core/title_continue_button.h"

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
  r.Add<SaveContinueLevelScript>("SaveContinueLevelScript").Field("Continue", &SaveContinueLevelScript::Continue);
  r.Add<CallStage1Script>("CallStage1Script").Method("StringArgFunction", &CallStage1Script::StringArgFunction);
  r.AddSharedReset(&CallStage1Script::ResetShared);
  r.Add<GameoverContinueScript>("GameoverContinueScript")
      .Field("Level", &GameoverContinueScript::Level)
      .Method("StringArgFunction", &GameoverContinueScript::StringArgFunction);
  r.Add<タイトルからコンテニューがめん>("タイトルからコンテニューがめん")
      .Field("ads", &タイトルからコンテニューがめん::ads)
      .Method("StringArgFunction", &タイトルからコンテニューがめん::StringArgFunction);
  r.Add<ClearedLevelSaveScript>("ClearedLevelSaveScript").Field("クリアした回数", &ClearedLevelSaveScript::クリアした回数);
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
  r.Add<CallManualScript>("CallManualScript").Method("StringArgFunction", &CallManualScript::StringArgFunction);
  r.Add<CallSettingsScript>("CallSettingsScript").Method("StringArgFunction", &CallSettingsScript::StringArgFunction);
}
