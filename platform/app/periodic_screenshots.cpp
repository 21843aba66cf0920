#include "platform/app/periodic_screenshots.h"

#include <cctype>
#include <cstdio>

#include "platform/engine/engine.h"
#include "platform/render/camera_view.h"
#include "platform/render/draw_system.h"

namespace mox {

PeriodicScreenshots::PeriodicScreenshots(std::filesystem::path folder, double everySeconds)
    : folder_(std::move(folder)), every_(everySeconds) {}

std::string PeriodicScreenshots::FileName(int number, const std::string& scene) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%06d", number);
  std::string name = scene;
  for (char& c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) c = '_';
  return std::string(digits) + "-" + name + ".png";
}

void PeriodicScreenshots::BeforeFrame(Engine& engine, double frameSeconds) {
  // Counted from the shots taken, not added up, so that rounding never drifts over a long run; the frame
  // times are floats, so a frame a hair short of the mark still brings it.
  if (engine.GetTime().unscaledTime + frameSeconds + 1e-6 < every_ * (taken_ + 1)) return;
  DrawSystem* draw = engine.System<DrawSystem>();
  if (!draw) return;
  ++taken_;
  const std::string name = FileName(taken_, engine.ActiveScene());
  // Where the main camera looks tells a reader of the log where in a wide scene the shot was taken.
  char where[96] = "";
  if (const auto view = CameraView::Main(engine))
    std::snprintf(where, sizeof where, ", the main camera sees x %.1f to %.1f, y %.1f to %.1f",
                  double(view->WorldMin().x), double(view->WorldMax().x), double(view->WorldMin().y),
                  double(view->WorldMax().y));
  char when[32];
  std::snprintf(when, sizeof when, " at %.2f s", engine.GetTime().unscaledTime + frameSeconds);
  engine.GetLog().Trace("screenshot " + name + when + where);
  draw->CaptureScreenshot(folder_ / name);
}

}  // namespace mox
