#include "course/course_play_judge.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"
#include "stage/orb_script.h"

namespace {
constexpr const char* kPlayerTag = "Player";
}  // namespace

void CoursePlayJudge::Start() {
  // An orb taken in the last play may not have finished its act before the scene was left.
  OrbScript::touched = false;
  if (auto* rect = GetEntity().Component<mox::UiRect>()) fullWidth_ = rect->Size().x;
  for (mox::EntityRef* panel : {&missPanel, &clearPanel})
    if (mox::Entity* p = panel->Get()) p->SetActive(false);
}

void CoursePlayJudge::Update() {
  if (ended_) return;
  if (!player) {
    if (mox::Entity* p = GetEngine().FindWithTag(kPlayerTag)) player = p->Ref();
  }
  mox::Entity* character = player.Get();
  auto* rect = GetEntity().Component<mox::UiRect>();
  const bool emptied = rect && fullWidth_ > 0 && rect->Size().x <= 0;
  if (!character || character->IsDestroyed() || character->Position().y < fallLine || emptied) {
    if (auto* text = missText ? missText->Component<mox::UiText>() : nullptr)
      text->text = player.Id() == 0 ? kNoStart : kMissed;
    End(missPanel, true);
    return;
  }
  if (OrbScript::touched && clearTime_ < 0) clearTime_ = float(GetEngine().GetTime().time) + clearDelay;
  if (clearTime_ >= 0 && GetEngine().GetTime().time >= clearTime_) End(clearPanel, false);
}

void CoursePlayJudge::End(mox::EntityRef& panel, bool lost) {
  ended_ = true;
  if (mox::Entity* p = panel.Get()) p->SetActive(true);
  if (mox::Entity* character = player.Get(); lost && character && !character->IsDestroyed())
    GetEngine().Destroy(*character);
}

void CoursePlayJudge::LifeDown(int ap) {
  if (auto* rect = GetEntity().Component<mox::UiRect>()) SetWidth(rect->Size().x - float(ap));
}

void CoursePlayJudge::LifeUp(int hp) {
  if (auto* rect = GetEntity().Component<mox::UiRect>()) SetWidth(rect->Size().x + float(hp));
}

void CoursePlayJudge::SetWidth(float width) {
  auto* rect = GetEntity().Component<mox::UiRect>();
  if (rect) rect->SetSize({std::clamp(width, 0.0f, fullWidth_), rect->Size().y});
}
