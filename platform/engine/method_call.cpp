#include "platform/engine/method_call.h"

#include <cmath>

#include "platform/engine/engine.h"

namespace mox {

const char* ArgKindName(ArgKind k) {
  switch (k) {
    case ArgKind::None:
      return "no argument";
    case ArgKind::Int:
      return "an int";
    case ArgKind::Float:
      return "a float";
    case ArgKind::Bool:
      return "a bool";
    case ArgKind::String:
      return "a string";
  }
  return "?";
}

bool ReadMethodArg(const nlohmann::json& j, MethodArg& out) {
  if (j.is_boolean())
    out = j.get<bool>();
  else if (j.is_number_integer())
    out = int32_t(j.get<int64_t>());
  else if (j.is_number())
    out = j.get<float>();
  else if (j.is_string())
    out = j.get<std::string>();
  else
    return false;
  return true;
}

std::optional<MethodArg> ConvertMethodArg(const MethodArg& value, ArgKind kind) {
  switch (kind) {
    case ArgKind::None:
      return MethodArg();
    case ArgKind::Int:
      if (auto* i = std::get_if<int32_t>(&value)) return *i;
      if (auto* f = std::get_if<float>(&value)) return int32_t(std::lround(*f));
      return std::nullopt;
    case ArgKind::Float:
      if (auto* f = std::get_if<float>(&value)) return *f;
      if (auto* i = std::get_if<int32_t>(&value)) return float(*i);
      return std::nullopt;
    case ArgKind::Bool:
      if (auto* b = std::get_if<bool>(&value)) return *b;
      return std::nullopt;
    case ArgKind::String:
      if (auto* s = std::get_if<std::string>(&value)) return *s;
      return std::nullopt;
  }
  return std::nullopt;
}

int CallMethodByName(Entity& entity, const std::string& behaviour, const std::string& method,
                     const MethodArg& arg, const std::string& who) {
  const EntityRef keep = entity.Ref();
  // A call may add or remove behaviours; walk a copy of the list as it is now.
  std::vector<Behaviour*> behaviours;
  for (auto& b : entity.Behaviours()) behaviours.push_back(b.get());
  int called = 0;
  for (Behaviour* b : behaviours) {
    if (!keep) break;
    if (!behaviour.empty() && b->Type().name != behaviour) continue;
    const MethodSpec* m = b->Type().FindMethod(method);
    if (!m) continue;
    ++called;
    const auto converted = ConvertMethodArg(arg, m->arg);
    if (!converted) {
      entity.GetEngine().GetLog().Error(who + ": " + b->Type().name + "." + method + " takes " +
                                        ArgKindName(m->arg));
      continue;
    }
    m->call(*b, *converted);
  }
  return called;
}

}  // namespace mox
