#include "enemies/enemy_reports.h"

#include "core/hud_names.h"

namespace enemy_reports {

void ScoreUp(mox::Engine& engine, const mox::EntityRef& score, int points) {
  if (auto* s = hud_names::SetOrNamed(score, engine, hud_names::kScore)) s->SendMessage("ScoreUp", points);
}

void LifeDown(mox::Engine& engine, const mox::EntityRef& lifeGauge, int power) {
  if (auto* gauge = hud_names::SetOrNamed(lifeGauge, engine, hud_names::kLifeGauge))
    gauge->SendMessage("LifeDown", power);
}

void TurnAbout(mox::Entity& entity) {
  const mox::Vec2 s = entity.LocalScale();
  entity.SetLocalScale({-s.x, s.y});
}

}  // namespace enemy_reports
