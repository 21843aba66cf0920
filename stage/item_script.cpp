#include "stage/item_script.h"

#include "platform/engine/engine.h"
#include "player/life_script.h"

void ItemScript::OnTriggerEnter(const mox::Contact& contact) {
  if (taken_ || !(contact.CompareTag("Player") || contact.CompareTag("PlayerDamage"))) return;
  // Both of the character's colliders may begin to overlap in one step; the item is taken once.
  taken_ = true;
  if (mox::Entity* keeper = lifeScript.Get())
    if (auto* life = keeper->Get<LifeScript>()) life->LifeUp(healPoint);
  if (mox::Entity* score = Score.Get()) score->SendMessage("ScoreUpNotUI", scorePoint);
  auto& e = GetEntity();
  if (coin) {
    if (mox::Entity* counter = Coin.Get()) counter->SendMessage("CoinUp", 1);
  } else {
    GetEngine().Spawn(ScoreUpUI, e.Position(), e.Rotation());
  }
  GetEngine().Destroy(e);
}
