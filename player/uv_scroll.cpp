#include "player/uv_scroll.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/render/sprite_renderer.h"

namespace {
float Fraction(double t) {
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
  const float f = Fraction(GetEngine().GetTime().time);
  sprite->SharedMaterial().textureOffset = {f * scrollSpeedX, f * scrollSpeedY};
}
