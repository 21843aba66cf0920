#pragma once
// Draws one sprite frame at its entity: the frame's pivot sits on the entity's position, it turns with the
// entity's rotation and is scaled by the entity's scale; a negative scale (or flipX / flipY) mirrors it.
// The colour multiplies the picture, alpha included. The data key "sprite" makes one (docs/sprites.md);
// code makes one with DrawSystem::AddSpriteRenderer. Main thread.
#include <memory>

#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"

namespace mox {

class SpriteRenderer : public Renderer {
 public:
  SpriteRenderer(DrawSystem& system, Entity& entity);

  const Sprite& GetSprite() const { return sprite_; }
  // Also updates the entity's VisibilityBounds, when it has one.
  void SetSprite(const Sprite& sprite);
  bool FlipX() const { return flipX_; }
  bool FlipY() const { return flipY_; }
  void SetFlip(bool x, bool y);

  // The material this renderer shares with others of the same material name; a renderer given no material
  // has one of its own, so scrolling it moves nothing else.
  Material& SharedMaterial();
  void SetSharedMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

  bool Bounds(WorldBox& box) const override;
  void Draw(DrawContext& context) override;

 private:
  void UpdateVisibilityBounds();

  Sprite sprite_;
  bool flipX_ = false;
  bool flipY_ = false;
  std::shared_ptr<Material> material_;
};

}  // namespace mox
