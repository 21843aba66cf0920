#include "platform/render/camera_view.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/render/window.h"

namespace mox {

CameraView::CameraView(Vec2 cameraPosition, const Camera& camera, int screenWidth, int screenHeight)
    : centre_(cameraPosition) {
  const float aspect = camera.aspect > 0 ? camera.aspect : 1;
  half_ = {camera.orthographicSize * aspect, camera.orthographicSize};
  const float sw = float(std::max(1, screenWidth)), sh = float(std::max(1, screenHeight));
  if (sw / sh > aspect) {
    pixels_.h = sh;
    pixels_.w = sh * aspect;
  } else {
    pixels_.w = sw;
    pixels_.h = sw / aspect;
  }
  pixels_.x = (sw - pixels_.w) / 2;
  pixels_.y = (sh - pixels_.h) / 2;
}

CameraView::CameraView(Vec2 cameraPosition, const Camera& camera, const ScreenRect& pixels)
    : centre_(cameraPosition), pixels_(pixels) {
  half_ = {camera.orthographicSize * (camera.aspect > 0 ? camera.aspect : 1), camera.orthographicSize};
}

std::optional<CameraView> CameraView::Main(Engine& engine) {
  Entity* e = engine.FindWithTag("MainCamera");
  if (!e) return std::nullopt;
  return Of(engine, *e);
}

std::optional<CameraView> CameraView::Of(Engine& engine, const Entity& cameraEntity) {
  const Camera* c = cameraEntity.Component<Camera>();
  Window* w = engine.System<Window>();
  if (!c || !w) return std::nullopt;
  return CameraView(cameraEntity.Position(), *c, w->Width(), w->Height());
}

Vec2 CameraView::WorldToViewportPoint(Vec2 world) const {
  return {(world.x - centre_.x + half_.x) / (2 * half_.x), (world.y - centre_.y + half_.y) / (2 * half_.y)};
}

Vec2 CameraView::ViewportToWorldPoint(Vec2 view) const {
  return {centre_.x - half_.x + view.x * 2 * half_.x, centre_.y - half_.y + view.y * 2 * half_.y};
}

Vec2 CameraView::ViewportToScreenPoint(Vec2 view) const {
  return {pixels_.x + view.x * pixels_.w, pixels_.y + view.y * pixels_.h};
}

Vec2 CameraView::ScreenToViewportPoint(Vec2 screen) const {
  return {(screen.x - pixels_.x) / pixels_.w, (screen.y - pixels_.y) / pixels_.h};
}

Vec2 CameraView::WorldToScreenPoint(Vec2 world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vec2 CameraView::ScreenToWorldPoint(Vec2 screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

}  // namespace mox
