#pragma once
// Base of the components that draw an entity in the world (sprites, world text): colour, sorting layer and
// order. Renderers draw back to front by sorting layer (project settings, "sortingLayers"), then by order,
// then in the order they were made. Constructed through the entity (AddComponent), registered with the
// drawing system for their lifetime. Main thread.
#include <cstdint>
#include <string>

#include "platform/base/colour.h"
#include "platform/base/vec2.h"
#include "platform/engine/component.h"

namespace mox {

class CameraView;
class DrawSystem;
class Entity;
struct DrawContext;

// An axis-aligned box in world units.
struct WorldBox {
  Vec2 min;
  Vec2 max;
  bool Overlaps(const WorldBox& o) const {
    return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
  }
};

class Renderer : public Component {
 public:
  Renderer(DrawSystem& system, Entity& entity);
  ~Renderer() override;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  Entity& GetEntity() const { return entity_; }

  Colour colour;
  bool enabled = true;
  int sortingOrder = 0;

  int SortingLayer() const { return sortingLayer_; }  // index, back to front
  const std::string& SortingLayerName() const;
  // False (and a log line) for a name that is not in the project's sorting layers; the layer stays.
  bool SetSortingLayer(const std::string& name);
  uint64_t Sequence() const { return sequence_; }

  // For the drawing system: the world box the renderer covers now (false: nothing to draw), and drawing.
  virtual bool Bounds(WorldBox& box) const = 0;
  virtual void Draw(DrawContext& context) = 0;

 protected:
  DrawSystem& system_;

 private:
  friend class DrawSystem;
  Entity& entity_;
  int sortingLayer_;
  uint64_t sequence_;
  size_t slot_ = 0;  // place in the drawing system's list
};

}  // namespace mox
