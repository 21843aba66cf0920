#include "settings/display_choice_mark.h"

#include "platform/engine/engine.h"
#include "platform/render/window.h"

void DisplayChoiceMark::Update() {
  auto* window = GetEngine().System<mox::Window>();
  if (!window || !mark) return;
  bool current = false;
  if (width != kNone && height != kNone) {
    const mox::Resolution want = width < 0 ? window->CurrentResolution() : mox::Resolution{width, height};
    current = window->Width() == want.width && window->Height() == want.height;
  } else if (frameRate != kNone) {
    current = window->TargetFrameRate() == frameRate || (frameRate <= 0 && window->TargetFrameRate() <= 0);
  }
  if (mark->ActiveSelf() != current) mark->SetActive(current);
}
