#include "player/player_behaviours.h"

#include "player/acc_test.h"
#include "player/bullet_script.h"
#include "player/button_map_display.h"
#include "player/gyro_set_script.h"
#include "player/jump_assist_toggle.h"
#include "player/level_end_flags.h"
#include "player/life_script.h"
#include "player/lives_display.h"
#include "player/mapping_controller.h"
#include "player/mouse_drag.h"
#include "player/move_by_camera.h"
#include "player/player.h"
#include "player/player_auto_control.h"
#include "player/scroll.h"
#include "player/scroll_change_script.h"
#include "player/scroll_ii.h"
#include "player/soft_key_button.h"
#include "player/soft_key_panel.h"
#include "player/stick_dead_zone_script.h"
#include "player/time_scale_holder.h"
#include "player/uv_scroll.h"

void RegisterPlayerBehaviours(mox::BehaviourRegistry& r) {
  r.Add<Player>("Player")
      .Field("walkspeed", &Player::walkspeed)
      .Field("dashspeed", &Player::dashspeed)
      .Field("speed", &Player::speed)
      .Field("swimspeed", &Player::swimspeed)
      .Field("fastswimspeed", &Player::fastswimspeed)
      .Field("jumpPower", &Player::jumpPower)
      .Field("swimPower", &Player::swimPower)
      .Field("attackwait", &Player::attackwait)
      .Field("jumpwait", &Player::jumpwait)
      .Field("mass", &Player::mass)
      .Field("Gravity", &Player::Gravity)
      .Field("groundLayer", &Player::groundLayer)
      .Field("mainCamera", &Player::mainCamera)
      .Field("bullet", &Player::bullet)
      .Field("awa", &Player::awa)
      .Field("WaterEffect", &Player::WaterEffect)
      .Field("Explosion", &Player::Explosion)
      .Field("lifeScript", &Player::lifeScript)
      .Field("cameraPosShiftx", &Player::cameraPosShiftx)
      .Field("cameraPosShifty", &Player::cameraPosShifty)
      .Field("TATElow", &Player::TATElow)
      .Field("YOKOlow", &Player::YOKOlow)
      .Field("TATEmax", &Player::TATEmax)
      .Field("YOKOmax", &Player::YOKOmax)
      .Field("TATE", &Player::TATE)
      .Field("YOKO", &Player::YOKO)
      .Field("WATER", &Player::WATER)
      .Field("TATEAUTO", &Player::TATEAUTO)
      .Field("AUTO", &Player::AUTO)
      .Field("AUTOSPEED", &Player::AUTOSPEED)
      .Field("jump", &Player::jump)
      .Field("damage", &Player::damage)
      .Field("swim", &Player::swim)
      .Field("attack", &Player::attack)
      .Field("ClearNextLevel", &Player::ClearNextLevel)
      .Field("debug", &Player::debug)
      .Field("clearText", &Player::clearText)
      .Field("Endless", &Player::Endless)
      .Field("復活足場", &Player::復活足場)
      .Field("EndlessResult", &Player::EndlessResult)
      .Field("waterjump", &Player::waterjump)
      .Method("Jump", &Player::Jump)
      .Method("CallNext", &Player::CallNext)
      .Method("GetJoyconData", &Player::GetJoyconData)
      .Method("Resurrection", &Player::Resurrection);
  r.AddSharedReset(&Player::ResetShared);
  r.AddSharedReset(&LevelEndFlags::ResetShared);

  r.Add<LifeScript>("LifeScript")
      .Field("retry", &LifeScript::retry)
      .Field("Player", &LifeScript::Player)
      .Field("Explosion", &LifeScript::Explosion)
      .Field("Coin", &LifeScript::Coin)
      .Method("LifeDown", &LifeScript::LifeDown)
      .Method("LifeUp", &LifeScript::LifeUp)
      .Method("GameOver", &LifeScript::GameOver)
      .Method("JumpToGameover", &LifeScript::JumpToGameover)
      .Method("JumpToRetry", &LifeScript::JumpToRetry);
  r.AddSharedReset(&LifeScript::ResetShared);
  r.Add<Player残り人数>("Player残り人数").Field("oneUP", &Player残り人数::oneUP);

  r.Add<ソフトウェアキーボードScript>("ソフトウェアキーボードScript")
      .Field("jump", &ソフトウェアキーボードScript::jump)
      .Field("attack", &ソフトウェアキーボードScript::attack)
      .Field("move", &ソフトウェアキーボードScript::move)
      .Field("UI", &ソフトウェアキーボードScript::UI)
      .Method("JuOn", &ソフトウェアキーボードScript::JuOn)
      .Method("JuOff", &ソフトウェアキーボードScript::JuOff)
      .Method("AtOn", &ソフトウェアキーボードScript::AtOn)
      .Method("AtOff", &ソフトウェアキーボードScript::AtOff)
      .Method("Sliderexit", &ソフトウェアキーボードScript::Sliderexit);
  r.AddSharedReset(&ソフトウェアキーボードScript::ResetShared);
  r.Add<SoftKeyButton>("SoftKeyButton").Method("StringArgFunction", &SoftKeyButton::StringArgFunction);
  r.Add<GyroSetScript>("GyroSetScript").Field("slider", &GyroSetScript::slider);
  r.Add<MappingController>("MappingController")
      .Field("Mtext", &MappingController::Mtext)
      .Field("whenDone", &MappingController::whenDone)
      .Field("leave", &MappingController::leave);
  r.Add<AccTest>("AccTest");
  r.Add<MouseDrag>("MouseDrag");
  r.Add<ButtonMapDisplay>("ButtonMapDisplay")
      .Field("keys", &ButtonMapDisplay::keys)
      .Field("pads", &ButtonMapDisplay::pads);
  r.Add<StickDeadZoneScript>("StickDeadZoneScript").Field("slider", &StickDeadZoneScript::slider);
  r.Add<JumpAssistToggle>("JumpAssistToggle").Method("Changed", &JumpAssistToggle::Changed);

  r.Add<PlayerAutoControl>("PlayerAutoControl")
      .Field("player", &PlayerAutoControl::player)
      .Field("EventNumber", &PlayerAutoControl::EventNumber)
      .Field("EventTime", &PlayerAutoControl::EventTime)
      .Field("DEMOLRkey", &PlayerAutoControl::DEMOLRkey)
      .Field("dash", &PlayerAutoControl::dash)
      .Field("jump", &PlayerAutoControl::jump)
      .Field("DEMOON", &PlayerAutoControl::DEMOON)
      .Method("SendToPlayer", &PlayerAutoControl::SendToPlayer)
      .Method("Send", &PlayerAutoControl::Send);

  r.Add<BulletScript>("BulletScript").Field("speed", &BulletScript::speed);

  r.Add<Scroll>("Scroll")
      .Field("_fixed", &Scroll::_fixed)
      .Field("scrollspeed", &Scroll::scrollspeed)
      .Field("yokohaba", &Scroll::yokohaba)
      .Field("tatehaba", &Scroll::tatehaba)
      .Field("YOKO", &Scroll::YOKO)
      .Field("TATE", &Scroll::TATE)
      .Field("AUTO", &Scroll::AUTO);
  r.Add<ScrollII>("ScrollII")
      .Field("mainCamera", &ScrollII::mainCamera)
      .Field("RateX", &ScrollII::RateX)
      .Field("RateY", &ScrollII::RateY)
      .Field("FcameraPosX", &ScrollII::FcameraPosX)
      .Field("FcameraPosY", &ScrollII::FcameraPosY)
      .Field("DefaultPosX", &ScrollII::DefaultPosX)
      .Field("DefaultPosY", &ScrollII::DefaultPosY)
      .Field("X", &ScrollII::X)
      .Field("Y", &ScrollII::Y)
      .Field("autofind", &ScrollII::autofind);
  r.Add<スクロールチェンジScript>("スクロールチェンジScript")
      .Field("player", &スクロールチェンジScript::player)
      .Field("TATE", &スクロールチェンジScript::TATE)
      .Field("YOKO", &スクロールチェンジScript::YOKO)
      .Field("TATEAUTO", &スクロールチェンジScript::TATEAUTO)
      .Field("YOKOAUTO", &スクロールチェンジScript::YOKOAUTO)
      .Field("YOKOlow", &スクロールチェンジScript::YOKOlow)
      .Field("TATElow", &スクロールチェンジScript::TATElow)
      .Field("speed", &スクロールチェンジScript::speed)
      .Field("DEMO", &スクロールチェンジScript::DEMO)
      .Field("DEMOLRkey", &スクロールチェンジScript::DEMOLRkey)
      .Field("dash", &スクロールチェンジScript::dash)
      .Field("jump", &スクロールチェンジScript::jump)
      .Field("DEMOON", &スクロールチェンジScript::DEMOON);
  r.Add<UVScroll>("UVScroll")
      .Field("scrollSpeedX", &UVScroll::scrollSpeedX)
      .Field("scrollSpeedY", &UVScroll::scrollSpeedY);
  r.Add<movebycamera>("movebycamera")
      .Field("xspeed", &movebycamera::xspeed)
      .Field("yspeed", &movebycamera::yspeed);
  r.Add<時間遅くするくん>("時間遅くするくん").Field("time", &時間遅くするくん::time);
}
