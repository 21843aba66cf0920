#pragma once
// What every enemy tells the rest of the game: points to the score display, life taken from the
// character's life gauge, its remaining life to a boss's life bar. A reference the scene leaves empty is
// looked up on the heads-up display by name; one that finds nothing reports nowhere.
#include "platform/engine/engine.h"
#include "platform/engine/entity_ref.h"

namespace enemy_reports {

void ScoreUp(mox::Engine& engine, const mox::EntityRef& score, int points);
void LifeDown(mox::Engine& engine, const mox::EntityRef& lifeGauge, int power);
// Turns ENTITY about: its horizontal scale changes sign.
void TurnAbout(mox::Entity& entity);

}  // namespace enemy_reports
