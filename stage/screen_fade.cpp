#include "stage/screen_fade.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/render/ui_image.h"

void ScreenFade::Awake() {
  if (auto* image = GetEntity().Component<mox::UiImage>()) {
    target_ = image->colour.a;
    image->colour.a = 0;
  }
}

void ScreenFade::Update() {
  elapsed_ += GetEngine().GetTime().unscaledDeltaTime;
  const float share = seconds > 0 ? std::min(1.0f, elapsed_ / seconds) : 1.0f;
  if (auto* image = GetEntity().Component<mox::UiImage>()) image->colour.a = target_ * share;
}
