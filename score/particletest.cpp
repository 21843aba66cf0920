#include "score/particletest.h"

#include "platform/engine/entity.h"
#include "platform/render/sprite_renderer.h"

namespace {
constexpr float kPeriod = 1;

void SetLayer(mox::Entity& e, const char* layer) {
  if (auto* sprite = e.Component<mox::SpriteRenderer>()) sprite->SetSortingLayer(layer);
}
}  // namespace

void particletest::Start() {
  StartCoroutine(Alternate());
}

mox::Task particletest::Alternate() {
  for (;;) {
    co_await mox::WaitSeconds(kPeriod);
    SetLayer(GetEntity(), "NEWUI");
    co_await mox::WaitSeconds(kPeriod);
    SetLayer(GetEntity(), "Default");
  }
}
