#include "stage/cut_in_script.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/ui/ui_rect.h"

void CutInScript::Awake() {
  if (auto* rect = GetEntity().Component<mox::UiRect>()) home_ = rect->position;
  Update();
}

void CutInScript::Update() {
  auto* rect = GetEntity().Component<mox::UiRect>();
  if (!rect) return;
  float offset = 0;
  if (slide > 0 && elapsed_ < slide)
    offset = away * (1 - elapsed_ / slide);
  else if (slide > 0 && elapsed_ > seconds - slide)
    offset = -away * std::min(1.0f, (elapsed_ - (seconds - slide)) / slide);
  rect->position = home_ + mox::Vec2{offset, 0};
  if (elapsed_ >= seconds) GetEngine().Destroy(GetEntity());
  elapsed_ += GetEngine().GetTime().deltaTime;
}
