#pragma once
// Text drawn in the world at its entity, sorted with the sprites (score pop-ups): the font size is in world
// units, the text is centred on the entity (or starts or ends there) and scales with the entity. Data key
// "textMesh": {"text", "size", "colour", "align", "layer", "order"}. Main thread.
#include <string>

#include "platform/render/font_library.h"
#include "platform/render/renderer.h"

namespace mox {

class TextMesh : public Renderer {
 public:
  TextMesh(DrawSystem& system, Entity& entity) : Renderer(system, entity) {}

  std::string text;
  float size = 0.5f;  // line height, world units
  TextAlign align = TextAlign::Centre;

  bool Bounds(WorldBox& box) const override;
  void Draw(DrawContext& context) override;

 private:
  Vec2 extent_{0, 0};  // world size of the text as last drawn
  std::string drawnText_;
};

}  // namespace mox
