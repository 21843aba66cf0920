#include "settings/panel_slide.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/ui/ui_rect.h"

void PanelSlide::Awake() {
  auto* rect = GetEntity().Component<mox::UiRect>();
  if (!rect) return;
  shown_ = rect->position;
  rect->position.y = shown_.y - distance;
  if (content) content->SetActive(false);
}

void PanelSlide::SlideIn() {
  if (content) content->SetActive(true);
  StopAllCoroutines();
  StartCoroutine(Slide(shown_.y, true));
}

void PanelSlide::SlideOut() {
  StopAllCoroutines();
  StartCoroutine(Slide(shown_.y - distance, false));
}

mox::Task PanelSlide::Slide(float toY, bool keepContent) {
  auto* rect = GetEntity().Component<mox::UiRect>();
  if (!rect) co_return;
  const float fromY = rect->position.y;
  for (float t = 0; t < seconds;) {
    co_await mox::NextFrame();
    t += GetEngine().GetTime().unscaledDeltaTime;
    // Eased out: quick to start, gentle to settle.
    const float k = 1 - (1 - std::min(1.0f, t / seconds)) * (1 - std::min(1.0f, t / seconds));
    rect->position.y = fromY + (toY - fromY) * k;
  }
  rect->position.y = toY;
  if (!keepContent && content) content->SetActive(false);
}
