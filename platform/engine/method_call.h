#pragma once
// Calling a behaviour's registered method by name with one argument, as interface controls and animation
// events do. Main thread.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/engine/behaviour_registry.h"

namespace mox {

class Entity;

const char* ArgKindName(ArgKind kind);
// An int, float, bool or string from data; false for anything else.
bool ReadMethodArg(const nlohmann::json& j, MethodArg& out);
// VALUE as a method taking KIND takes it (ints and floats convert to each other); nullopt when it cannot.
std::optional<MethodArg> ConvertMethodArg(const MethodArg& value, ArgKind kind);
// Calls METHOD with ARG on every behaviour of ENTITY (only those of class BEHAVIOUR, unless empty) that has
// it, and returns how many had it. Argument mismatches are logged, naming WHO.
int CallMethodByName(Entity& entity, const std::string& behaviour, const std::string& method,
                     const MethodArg& arg, const std::string& who);

}  // namespace mox
