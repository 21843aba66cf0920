#pragma once
// The names of the heads-up display's entities. Stage objects and enemies report to them; one spawned
// during play (or placed without references) finds them by these names.
#include "platform/engine/engine.h"
#include "platform/engine/entity_ref.h"

namespace hud_names {

inline constexpr const char* kScore = "Score";   // the score display ("ScoreUp", "ScoreUpNotUI")
inline constexpr const char* kCoin = "Coin";     // the coin display ("CoinUp")
inline constexpr const char* kLifeGauge = "Hp";  // the life gauge (LifeDown, LifeUp)

// REF's entity, or else the active entity named NAME; nullptr when neither exists.
inline mox::Entity* SetOrNamed(const mox::EntityRef& ref, mox::Engine& engine, const char* name) {
  if (mox::Entity* e = ref.Get()) return e;
  return engine.Find(name);
}

}  // namespace hud_names
