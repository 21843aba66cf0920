#include "stage/ending_image.h"

#include "platform/render/sprite_renderer.h"
#include "platform/render/ui_image.h"

void EndingImage::Start() {
  if (auto* i = image ? image->Component<mox::UiImage>() : nullptr) alpha_ = i->colour.a;
  if (auto* r = image ? image->Component<mox::SpriteRenderer>() : nullptr) alpha_ = r->colour.a;
  SetAlpha(0);
  StartCoroutine(ShowFor());
}

mox::Task EndingImage::ShowFor() {
  co_await mox::WaitSeconds(Time);
  SetAlpha(alpha_);
  co_await mox::WaitSeconds(Destroytime);
  SetAlpha(0);
}

void EndingImage::SetAlpha(float alpha) {
  if (!image) return;
  if (auto* i = image->Component<mox::UiImage>()) i->colour.a = alpha;
  if (auto* r = image->Component<mox::SpriteRenderer>()) r->colour.a = alpha;
}
