#pragma once
// One operation that an interface control calls on an event: a behaviour method by name on a target entity,
// with the argument set in the data, or the control's own value (a toggle's bool, a slider's float, an
// input field's string) when the data sets none and the method takes one. Data:
//   {"target": "Entity", "behaviour": "ClassName", "method": "StringArgFunction", "arg": 2}
// "target" defaults to the control's own entity and is looked for first among the entities under the
// control's topmost ancestor (its scene object or template copy), then among all active entities. Without
// "behaviour", every behaviour of the target that has the method is called.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/base/json_values.h"
#include "platform/engine/behaviour_registry.h"

namespace mox {

class Entity;

struct UiCall {
  std::string target;
  std::string behaviour;
  std::string method;
  bool hasArg = false;
  MethodArg arg;
};
using UiCalls = std::vector<UiCall>;

// J is one call or an array of calls. Checks names against REGISTRY where the data names a behaviour.
bool ParseUiCalls(const nlohmann::json& j, const BehaviourRegistry& registry, const JsonPlace& at,
                  DataErrors& errors, UiCalls* out);
// Calls each in turn; VALUE (std::monostate for none) goes to methods that take an argument the call does
// not set. Problems are logged, naming SOURCE.
void InvokeUiCalls(const UiCalls& calls, Entity& source, const MethodArg& value);

}  // namespace mox
