#include "score/coin_script.h"

#include "core/call_stage1_script.h"
#include "core/save_keys.h"
#include "core/text_display.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"

void CoinScript::ResetShared() {
  coin = 0;
  classStarted_ = false;
}

void CoinScript::Awake() {
  if (classStarted_) return;
  classStarted_ = true;
  coin += CallStage1Script::coin;
}

void CoinScript::Start() {
  coin = GetEngine().Store().GetInt(save_keys::kCoin, 0);
  ShowText(GetEntity(), std::to_string(coin));
}

void CoinScript::CoinUp(int p) {
  auto* source = GetEntity().Component<mox::AudioSource>();
  auto* audio = GetEngine().System<mox::AudioSystem>();
  // The sound is optional: without a source, an audio system or a clip name it is skipped and the
  // coins still count.
  if (source && audio && !getcoin.Empty()) source->PlayOneShot(audio->Clip(getcoin.name));
  coin += p;
  ShowText(GetEntity(), std::to_string(coin));
  GetEngine().Store().SetInt(save_keys::kCoin, coin);
}
