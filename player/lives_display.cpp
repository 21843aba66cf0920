#include "player/lives_display.h"

#include <algorithm>
#include <string>

#include "core/text_display.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "player/life_script.h"
#include "score/coin_script.h"

namespace {
constexpr int32_t kQuietSteps = 30;
}

void Player残り人数::Start() {
  残り人数 = CoinScript::coin / LifeScript::oneup;
  一フレーム前 = 残り人数;
  // A frame shorter than a physics step draws before any FixedUpdate: the first picture of a scene
  // would show the template's placeholder instead of the run's lives.
  ShowText(GetEntity(), std::to_string(残り人数));
}

void Player残り人数::FixedUpdate() {
  i = std::min(i + 1, kQuietSteps);
  if (残り人数 == 一フレーム前 + 1 && i == kQuietSteps && !oneUP.Empty()) {
    auto* source = GetEntity().Component<mox::AudioSource>();
    auto* audio = GetEngine().System<mox::AudioSystem>();
    if (source && audio) source->PlayOneShot(audio->Clip(oneUP.name));
  }
  ShowText(GetEntity(), std::to_string(残り人数));
  一フレーム前 = 残り人数;
  残り人数 = CoinScript::coin / LifeScript::oneup;
}
