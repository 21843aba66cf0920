#include "stage/stage_behaviours.h"

#include "stage/anti_gravity_body.h"
#include "stage/auto_destroy.h"
#include "stage/awa_script.h"
#include "stage/breakable_block_script.h"
#include "stage/call11_script.h"
#include "stage/call12_script.h"
#include "stage/colorblock_script.h"
#include "stage/cut_in_script.h"
#include "stage/door1script.h"
#include "stage/ending_image.h"
#include "stage/ending_move_camera.h"
#include "stage/ending_text.h"
#include "stage/floor_shuttle.h"
#include "stage/gensyoku_block_script.h"
#include "stage/item_script.h"
#include "stage/one_way_floor_script.h"
#include "stage/only_easy_block_script.h"
#include "stage/orb_script.h"
#include "stage/screen_fade.h"
#include "stage/switch_script.h"

void RegisterStageBehaviours(mox::BehaviourRegistry& r) {
  r.Add<ColorblockScript>("ColorblockScript")
      .Field("changetime", &ColorblockScript::changetime)
      .Field("Red", &ColorblockScript::Red)
      .Field("sound", &ColorblockScript::sound)
      .Field("sign", &ColorblockScript::sign);
  r.Add<SwitchScript>("SwitchScript")
      .Field("一度きり", &SwitchScript::一度きり)
      .Field("push", &SwitchScript::push)
      .Field("time", &SwitchScript::time)
      .Field("antiswitch", &SwitchScript::antiswitch)
      .Method("SwitchOff", &SwitchScript::SwitchOff);
  r.Add<一方通行床Script>("一方通行床Script")
      .Field("UpOn", &一方通行床Script::UpOn)
      .Field("UpOff", &一方通行床Script::UpOff)
      .Field("DownOn", &一方通行床Script::DownOn)
      .Field("DownOff", &一方通行床Script::DownOff)
      .Field("mode", &一方通行床Script::mode);
  r.Add<壊れるブロックScript>("壊れるブロックScript")
      .Field("explosion", &壊れるブロックScript::explosion)
      .Field("noSoundExplosion", &壊れるブロックScript::noSoundExplosion)
      .Field("Hahen", &壊れるブロックScript::Hahen)
      .Field("durability", &壊れるブロックScript::durability)
      .Field("Hibiware", &壊れるブロックScript::Hibiware)
      .Field("Score", &壊れるブロックScript::Score)
      .Field("Button", &壊れるブロックScript::Button)
      .Field("switchbreak", &壊れるブロックScript::switchbreak)
      .Field("endless", &壊れるブロックScript::endless);
  r.Add<GENSYOKUBlockScript>("GENSYOKUBlockScript")
      .Field("Button", &GENSYOKUBlockScript::Button)
      .Method("Solid", &GENSYOKUBlockScript::Solid);
  r.Add<OnlyEasyBlockScript>("OnlyEasyBlockScript")
      .Field("normal", &OnlyEasyBlockScript::normal)
      .Field("hard", &OnlyEasyBlockScript::hard);
  r.Add<AWAScript>("AWAScript");
  r.Add<反重力対応>("反重力対応").Field("gravity", &反重力対応::gravity);
  r.Add<ItemScript>("ItemScript")
      .Field("healPoint", &ItemScript::healPoint)
      .Field("scorePoint", &ItemScript::scorePoint)
      .Field("coin", &ItemScript::coin)
      .Field("lifeScript", &ItemScript::lifeScript)
      .Field("Score", &ItemScript::Score)
      .Field("Coin", &ItemScript::Coin)
      .Field("ScoreUpUI", &ItemScript::ScoreUpUI);
  r.Add<AutoDestroy>("AutoDestroy").Field("Destroytime", &AutoDestroy::Destroytime);
  r.Add<FloorShuttle>("FloorShuttle")
      .Field("offsetX", &FloorShuttle::offsetX)
      .Field("offsetY", &FloorShuttle::offsetY)
      .Field("speed", &FloorShuttle::speed)
      .Field("wait", &FloorShuttle::wait);
  r.Add<door1script>("door1script")
      .Field("NEXT", &door1script::NEXT)
      .Field("Player", &door1script::Player)
      .Field("autoload", &door1script::autoload)
      .Field("semiboss", &door1script::semiboss)
      .Field("moji", &door1script::moji)
      .Field("NEXTstring", &door1script::NEXTstring)
      .Field("fadein", &door1script::fadein);
  r.Add<OrbScript>("OrbScript")
      .Field("StageComplated", &OrbScript::StageComplated)
      .Field("NextCutin", &OrbScript::NextCutin)
      .Field("getOrb", &OrbScript::getOrb)
      .Field("LEVELCLEAR", &OrbScript::LEVELCLEAR)
      .Field("NEXTscene", &OrbScript::NEXTscene)
      .Field("sonicActChange", &OrbScript::sonicActChange)
      .Field("ScrollYOKO", &OrbScript::ScrollYOKO)
      .Field("ScrollTATE", &OrbScript::ScrollTATE)
      .Field("YOKOlow", &OrbScript::YOKOlow)
      .Field("TATElow", &OrbScript::TATElow)
      .Field("player", &OrbScript::player)
      .Field("lifeScript", &OrbScript::lifeScript)
      .Field("Edit", &OrbScript::Edit)
      .Method("Toumei", &OrbScript::Toumei)
      .Method("CallCutIn", &OrbScript::CallCutIn)
      .Method("ActComplated", &OrbScript::ActComplated)
      .Method("CallNextCutIn", &OrbScript::CallNextCutIn)
      .Method("switchoff", &OrbScript::switchoff)
      .Method("Next", &OrbScript::Next);
  r.AddSharedReset(&OrbScript::ResetShared);
  r.Add<Call11Script>("Call11Script")
      .Field("DontDestroyEnabled", &Call11Script::DontDestroyEnabled)
      .Field("Next", &Call11Script::Next)
      .Field("BGM", &Call11Script::BGM);
  r.Add<Call12Script>("Call12Script");
  r.Add<EndingImage>("EndingImage")
      .Field("Time", &EndingImage::Time)
      .Field("Destroytime", &EndingImage::Destroytime)
      .Field("image", &EndingImage::image);
  r.Add<EndingText>("EndingText")
      .Field("Time", &EndingText::Time)
      .Field("Destroytime", &EndingText::Destroytime)
      .Field("text", &EndingText::text);
  r.Add<EndingMoveCamera>("EndingMoveCamera")
      .Field("mainCamera", &EndingMoveCamera::mainCamera)
      .Field("Speedx", &EndingMoveCamera::Speedx)
      .Field("Speedy", &EndingMoveCamera::Speedy);

  // The effects that exits spawn.
  r.Add<ScreenFade>("ScreenFade").Field("seconds", &ScreenFade::seconds);
  r.Add<CutInScript>("CutInScript")
      .Field("seconds", &CutInScript::seconds)
      .Field("slide", &CutInScript::slide)
      .Field("away", &CutInScript::away);
}
