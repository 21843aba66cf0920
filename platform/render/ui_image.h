#pragma once
// A picture of the interface, filling its entity's UiRect (laid out by the interface system): a sprite
// frame stretched over it, or with no sprite a plain rectangle of its colour (panels, bars, gauges). The
// colour tints the sprite, alpha included. It catches the pointer (so that it blocks what lies under it)
// unless raycastTarget is off. Data key "image".
#include "platform/base/colour.h"
#include "platform/engine/component.h"
#include "platform/render/sprite.h"

namespace mox {

struct UiImage : Component {
  Sprite sprite;
  Colour colour;
  bool raycastTarget = true;
};

}  // namespace mox
