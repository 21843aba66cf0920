#pragma once
// A rectangle of the screen-space interface, laid out like this: the anchors are fractions of the parent
// rectangle (the nearest ancestor with a UiRect, else the whole screen); the pivot is a fraction of this
// rectangle; `position` goes from the anchors' reference point to the pivot. With both anchors equal the
// rectangle is `Size()` big; with anchors apart it stretches between them and `Size()` is added. Sizes and
// positions are interface units: pixels of the reference resolution (project settings "ui"), scaled to the
// real screen so that the whole reference rectangle fits on it (UiSystem::CanvasScale). y grows upwards.
// The entity's scale scales the rectangle about its pivot.
//
// An enveloping rectangle (RectFit::Envelope, for backdrops) keeps the aspect of `Size()` and grows
// uniformly until it covers the area between its anchors; its pivot sits on the area's point of the same
// fractions, so the pivot's side stays flush with the area and the other sides spill over. Anchors of its
// children are fractions of the enveloping rectangle, so they keep their place on its picture.
// Registered with the interface system for its lifetime. Main thread.
#include <cstdint>

#include "platform/base/vec2.h"
#include "platform/engine/component.h"
#include "platform/render/camera_view.h"

namespace mox {

class Entity;
class UiSystem;

enum class RectFit { None, Envelope };

class UiRect : public Component {
 public:
  UiRect(UiSystem& system, Entity& entity);
  ~UiRect() override;
  UiRect(const UiRect&) = delete;
  UiRect& operator=(const UiRect&) = delete;

  Entity& GetEntity() const { return entity_; }

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 position;
  RectFit fit = RectFit::None;
  // Drawing order among the rectangles that have no rectangle above them (higher draws later, on top).
  int order = 0;

  Vec2 Size() const { return size_; }
  void SetSize(Vec2 size) { size_ = size; }

  // Where the rectangle is on the screen now, in screen points.
  ScreenRect Screen() const;
  uint64_t Sequence() const { return sequence_; }

 private:
  friend class UiSystem;
  UiSystem& system_;
  Entity& entity_;
  Vec2 size_{100, 100};
  uint64_t sequence_ = 0;
  size_t slot_ = 0;
};

}  // namespace mox
