#include "core/call_continue.h"

#include "core/os.h"
#include "core/scene_names.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"

namespace {
constexpr float kWait = 19;
}

void CallContinue::Start() {
  if (old) StartCoroutine(WaitThenLoad());
}

void CallContinue::Update() {
  if (!old) return;
  auto* input = GetEngine().System<mox::Input>();
  if (input && input->PointerWentDown()) Callcontinuescreen();
}

void CallContinue::Callcontinuescreen() {
  GetEngine().LoadScene(OS::And2 ? scenes::kGameoverContinueAds : scenes::kGameoverContinue);
}

mox::Task CallContinue::WaitThenLoad() {
  co_await mox::WaitSeconds(kWait);
  Callcontinuescreen();
}
