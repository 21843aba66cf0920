#include "player/uv_scroll.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/render/sprite_renderer.h"

namespace {
float Fraction(double t) {
  // Subtracting in double keeps the fraction precise at large times; 12.25 gives 0.25.
  return float(t - std::floor(t));
}
}  // namespace

void UVScroll::Awake() {
  if (auto* sprite = GetEntity().Component<mox::SpriteRenderer>())
    sprite->SharedMaterial().textureOffset = {0, 0};
}

void UVScroll::Update() {
  auto* sprite = GetEntity().Component<mox::SpriteRenderer>();
  if (!sprite) return;
  // The picture moves at its speed for as long as the game runs; only where it has got to within one
  // picture counts, since the texture wraps around.
  const double t = GetEngine().GetTime().time;
  sprite->SharedMaterial().textureOffset = {Fraction(t * scrollSpeedX), Fraction(t * scrollSpeedY)};
}
