#pragma once
// Conversions between world points, view points ((0, 0) at the bottom-left corner of a camera's view,
// (1, 1) at the top-right) and screen points (pixels, bottom-left origin, y up; see window.h).
//
// A camera keeps its aspect: its view fills the largest centred rectangle of that aspect on the screen and
// the rest of the screen stays the clear colour. The camera entity's rotation is not applied.
#include <optional>

#include "platform/base/vec2.h"
#include "platform/render/camera.h"

namespace mox {

class Engine;
class Entity;

struct ScreenRect {
  float x = 0;  // left, in screen points
  float y = 0;  // bottom
  float w = 0;
  float h = 0;
  bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
};

class CameraView {
 public:
  CameraView(Vec2 cameraPosition, const Camera& camera, int screenWidth, int screenHeight);
  // The camera's view drawn into PIXELS, whatever their aspect.
  CameraView(Vec2 cameraPosition, const Camera& camera, const ScreenRect& pixels);
  // The view of the entity tagged "MainCamera" (it must carry a camera) on the engine's window.
  static std::optional<CameraView> Main(Engine& engine);
  static std::optional<CameraView> Of(Engine& engine, const Entity& cameraEntity);

  Vec2 WorldToViewportPoint(Vec2 world) const;
  Vec2 ViewportToWorldPoint(Vec2 view) const;
  Vec2 WorldToScreenPoint(Vec2 world) const;
  Vec2 ScreenToWorldPoint(Vec2 screen) const;
  Vec2 ViewportToScreenPoint(Vec2 view) const;
  Vec2 ScreenToViewportPoint(Vec2 screen) const;

  // The view's rectangle on the screen and in the world.
  const ScreenRect& PixelRect() const { return pixels_; }
  Vec2 WorldMin() const { return centre_ - half_; }
  Vec2 WorldMax() const { return centre_ + half_; }
  float PixelsPerUnit() const { return pixels_.h / (2 * half_.y); }

 private:
  Vec2 centre_;
  Vec2 half_;  // half the view size in world units
  ScreenRect pixels_;
};

}  // namespace mox
