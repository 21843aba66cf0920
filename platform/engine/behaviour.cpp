#include "platform/engine/behaviour.h"

#include "platform/engine/behaviour_registry.h"
#include "platform/engine/engine.h"

namespace mox {

void Behaviour::SetEnabled(bool enabled) {
  GetEngine().SetBehaviourEnabled(*this, enabled);
}

void Behaviour::Invoke(std::string_view method, float delaySeconds) {
  const MethodSpec* m = Type().FindMethod(std::string(method));
  if (!m || m->arg != ArgKind::None) {
    GetEngine().GetLog().Error(Type().name + ".Invoke: no method \"" + std::string(method) +
                               "\" without argument");
    return;
  }
  GetEngine().ScheduleInvoke(*this, *m, delaySeconds);
}

void Behaviour::CancelInvoke() {
  GetEngine().CancelInvokes(*this);
}

void Behaviour::StartCoroutine(Task task) {
  GetEngine().StartSequence(*this, std::move(task));
}

void Behaviour::StopAllCoroutines() {
  GetEngine().StopSequences(*this);
}

}  // namespace mox
