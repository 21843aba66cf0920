#pragma once
// Text inside its entity's UiRect, in the game's font (font_library.h). Size is the font size in interface
// units. Lines break at "\n" and, with wrap on, at the rectangle's width. Data key "text".
#include <string>

#include "platform/base/colour.h"
#include "platform/engine/component.h"
#include "platform/render/font_library.h"
#include "platform/ui/ui_painter.h"

namespace mox {

struct UiText : Component {
  std::string text;
  float size = 32;
  Colour colour;
  TextAlign align = TextAlign::Left;
  VerticalAlign valign = VerticalAlign::Middle;
  bool wrap = true;
  bool raycastTarget = false;
};

}  // namespace mox
