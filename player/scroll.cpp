#include "player/scroll.h"

#include "player/life_script.h"
#include "player/player.h"

void Scroll::Update() {
  if (!_fixed) Step();
}

void Scroll::FixedUpdate() {
  if (_fixed) Step();
}

void Scroll::Step() {
  if (LifeScript::miss) return;
  auto& e = GetEntity();
  mox::Vec2 p = e.Position();
  const float drift = AUTO ? scrollspeed : 0;
  if (YOKO) p.x += Player::YOKOCHECK * scrollspeed + drift;
  if (TATE) p.y += Player::TATECHECK * scrollspeed + drift;
  if (!(p == e.Position())) e.SetPosition(p);
  if (LifeScript::gameOver) scrollspeed = 0;
}

void Scroll::OnTriggerEnter(const mox::Contact& contact) {
  if (!contact.CompareTag("loopobject")) return;
  auto& e = GetEntity();
  e.SetPosition(e.Position() + mox::Vec2{yokohaba, tatehaba});
}
