#include "core/call_title.h"

#include "core/save_keys.h"
#include "core/scene_names.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"

namespace {
constexpr float kWait = 19;
}

void CallTitle::Start() {
  StartCoroutine(WaitThenLoad());
}

void CallTitle::Update() {
  auto* input = GetEngine().System<mox::Input>();
  if (input && input->PointerWentDown()) LoadTitle();
}

mox::Task CallTitle::WaitThenLoad() {
  co_await mox::WaitSeconds(kWait);
  LoadTitle();
}

const char* TitleForPlayer(mox::SaveStore& store) {
  const int cleared = store.GetInt(save_keys::kClearLevel, save_keys::kClearLevelDefault);
  return cleared == 2 || cleared == 3 ? scenes::kClearedTitle : scenes::kTitle;
}

void CallTitle::LoadTitle() {
  GetEngine().LoadScene(TitleForPlayer(GetEngine().Store()));
}
