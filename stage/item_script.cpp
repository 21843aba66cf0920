#include "stage/item_script.h"

#include "core/hud_names.h"
#include "platform/engine/engine.h"

void ItemScript::OnTriggerEnter(const mox::Contact& contact) {
  if (taken_ || !(contact.CompareTag("Player") || contact.CompareTag("PlayerDamage"))) return;
  // The character's two colliders may begin to overlap in the same step: the item is taken once.
  taken_ = true;
  auto& engine = GetEngine();
  if (auto* gauge = hud_names::SetOrNamed(lifeScript, engine, hud_names::kLifeGauge))
    gauge->SendMessage("LifeUp", healPoint);
  if (auto* score = hud_names::SetOrNamed(Score, engine, hud_names::kScore))
    score->SendMessage("ScoreUpNotUI", scorePoint);
  auto& e = GetEntity();
  if (coin) {
    if (auto* counter = hud_names::SetOrNamed(Coin, engine, hud_names::kCoin))
      counter->SendMessage("CoinUp", 1);
  } else {
    engine.Spawn(ScoreUpUI, e.Position(), e.Rotation());
  }
  engine.Destroy(e);
}
