#pragma once
// A material that several renderers share by name: changing its texture offset scrolls the picture of every
// renderer that uses it. Owned by the drawing system; renderers hold it shared. Main thread.
#include <string>

#include "platform/base/vec2.h"

namespace mox {

struct Material {
  std::string name;
  // Fraction of the picture by which it is shifted; the picture wraps around, so only the fractional part
  // counts. A positive x shows the part further right, so the picture appears to move left.
  Vec2 textureOffset;
};

}  // namespace mox
