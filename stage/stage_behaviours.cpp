#include "stage/stage_behaviours.h"

#include "stage/anti_gravity_body.h"
#include "stage/auto_destroy.h"
#include "stage/awa_script.h"
#include "stage/breakable_block_script.h"
#include "stage/colorblock_script.h"
#include "stage/gensyoku_block_script.h"
#include "stage/item_script.h"
#include "stage/one_way_floor_script.h"
#include "stage/only_easy_block_script.h"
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
}
