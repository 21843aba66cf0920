#include "stage/call12_script.h"

#include "core/scene_names.h"
#include "platform/engine/engine.h"

namespace {
constexpr float kCardSeconds = 2;
}

void Call12Script::Start() {
  StartCoroutine(Card());
}

mox::Task Call12Script::Card() {
  co_await mox::WaitSeconds(kCardSeconds);
  GetEngine().LoadScene(scenes::kLevel1Section2);
}
