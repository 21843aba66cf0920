#include "player/life_script.h"

#include "core/call_stage1_script.h"
#include "core/os.h"
#include "core/save_keys.h"
#include "core/scene_names.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui_rect.h"
#include "score/coin_script.h"

namespace {
constexpr float kGameoverDelay = 3;
constexpr float kRetryDelay = 1;
const mox::Vec2 kBurstOffset{0, 1};
}  // namespace

void LifeScript::ResetShared() {
  gameOver = false;
  savelife = 0;
  miss = false;
  oneup = 30;
}

void LifeScript::Start() {
  ミスした回数 = GetEngine().Store().GetInt(save_keys::kMiss, 0);
  miss = false;
  gameOver = false;
  if (GetEngine().ActiveScene() == scenes::kNoContinuePoint) savelife = 0;
  if (CallStage1Script::level >= 1) SetWidth(kFullWidth - float(savelife), kHeight);
}

void LifeScript::Update() {
  coin = CoinScript::coin;
  if (Width() > 0 || miss) return;
  miss = true;
  auto& store = GetEngine().Store();
  GetEngine().GetLog().Info("miss with " + std::to_string(coin) +
                            " coins: " + (coin < oneup ? std::string("game over") : scenes::Retry(retry)));
  if (coin < oneup) {
    savelife = 0;
    if (!gameOver) {
      if (auto* counter = Coin.Get()) counter->SendMessage("CoinUp", -coin);
      Burst();
      store.SetInt(save_keys::kMiss, ミスした回数 + 1);
    }
    GameOver();
    Invoke("JumpToGameover", kGameoverDelay);
  } else {
    if (iaaa) {
      if (auto* counter = Coin.Get()) counter->SendMessage("CoinUp", -oneup);
      Burst();
      if (auto* character = Player.Get()) GetEngine().Destroy(*character);
      store.SetInt(save_keys::kMiss, ミスした回数 + 1);
      iaaa = false;
    }
    Invoke("JumpToRetry", kRetryDelay);
  }
}

void LifeScript::LifeDown(int ap) {
  if (OS::deb) return;
  int amount = 0;
  switch (CallStage1Script::level) {
    case 0:
      amount = ap / 2;
      break;
    case 1:
      amount = ap;
      break;
    case 2:
      amount = 2 * ap;
      break;
    case 3:
      amount = 6 * ap;
      break;
    default:
      return;
  }
  auto* rect = GetEntity().Component<mox::UiRect>();
  if (rect) SetWidth(rect->Size().x - float(amount), rect->Size().y);
  savelife += amount;
}

void LifeScript::LifeUp(int hp) {
  auto* rect = GetEntity().Component<mox::UiRect>();
  if (rect) SetWidth(rect->Size().x + float(hp), rect->Size().y);
  savelife -= hp;
  if (Width() > kFullWidth) {
    SetWidth(kFullWidth, kHealedHeight);
    savelife = 0;
  }
}

void LifeScript::GameOver() {
  gameOver = true;
  if (auto* character = Player.Get()) GetEngine().Destroy(*character);
}

void LifeScript::JumpToGameover() {
  savelife = 0;
  GetEngine().LoadScene(scenes::kGameover);
}

void LifeScript::JumpToRetry() {
  savelife = 0;
  GetEngine().LoadScene(scenes::Retry(retry));
}

float LifeScript::Width() const {
  auto* rect = GetEntity().Component<mox::UiRect>();
  return rect ? rect->Size().x : kFullWidth;
}

void LifeScript::SetWidth(float width, float height) {
  if (auto* rect = GetEntity().Component<mox::UiRect>()) rect->SetSize({width, height});
}

void LifeScript::Burst() {
  if (auto* character = Player.Get())
    GetEngine().Spawn(Explosion, character->Position() + kBurstOffset, character->Rotation());
}
