#include "stage/ending_text.h"

#include "platform/render/text_mesh.h"
#include "platform/ui/ui_text.h"

void EndingText::Start() {
  if (auto* t = text ? text->Component<mox::UiText>() : nullptr) alpha_ = t->colour.a;
  if (auto* m = text ? text->Component<mox::TextMesh>() : nullptr) alpha_ = m->colour.a;
  SetAlpha(0);
  StartCoroutine(ShowFor());
}

mox::Task EndingText::ShowFor() {
  co_await mox::WaitSeconds(Time);
  SetAlpha(alpha_);
  co_await mox::WaitSeconds(Destroytime);
  SetAlpha(0);
}

void EndingText::SetAlpha(float alpha) {
  if (!text) return;
  if (auto* t = text->Component<mox::UiText>()) t->colour.a = alpha;
  if (auto* m = text->Component<mox::TextMesh>()) m->colour.a = alpha;
}
