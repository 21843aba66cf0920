#include "platform/ui/ui_call.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/method_call.h"

namespace mox {

namespace {

Entity* FindUnder(Entity& e, const std::string& name) {
  if (e.Name() == name && !e.IsDestroyed()) return &e;
  for (Entity* c : e.Children())
    if (Entity* hit = FindUnder(*c, name)) return hit;
  return nullptr;
}

}  // namespace

bool ParseUiCalls(const nlohmann::json& j, const BehaviourRegistry& registry, const JsonPlace& at,
                  DataErrors& errors, UiCalls* out) {
  if (j.is_array()) {
    bool ok = true;
    for (size_t i = 0; i < j.size(); ++i)
      ok = ParseUiCalls(j[i], registry, at.At(std::to_string(i)), errors, out) && ok;
    return ok;
  }
  if (!CheckObject(j, {"target", "behaviour", "method", "arg"}, at, errors,
                   "{\"target\": ENTITY, \"behaviour\": CLASS, \"method\": NAME, \"arg\": VALUE}"))
    return false;
  bool names = CheckString(j, "target", at, errors);
  names = CheckString(j, "behaviour", at, errors) && names;
  if (!j.contains("method") || !j["method"].is_string() || j["method"].get<std::string>().empty()) {
    errors.push_back({at.file, at.path + "/method", "a call needs the method's name"});
    return false;
  }
  if (!names) return false;
  bool ok = true;
  UiCall call;
  call.method = j["method"];
  call.target = j.value("target", "");
  call.behaviour = j.value("behaviour", "");
  if (auto a = j.find("arg"); a != j.end()) {
    if (!ReadMethodArg(*a, call.arg)) {
      errors.push_back({at.file, at.path + "/arg", "expected an int, float, bool or string argument"});
      ok = false;
    }
    call.hasArg = true;
  }
  if (!call.behaviour.empty()) {
    const BehaviourType* type = registry.Find(call.behaviour);
    const MethodSpec* m = type ? type->FindMethod(call.method) : nullptr;
    if (!type) {
      errors.push_back({at.file, at.path + "/behaviour", "unknown behaviour \"" + call.behaviour + "\""});
      ok = false;
    } else if (!m) {
      errors.push_back(
          {at.file, at.path + "/method", call.behaviour + " has no method \"" + call.method + "\""});
      ok = false;
    } else if (call.hasArg && !ConvertMethodArg(call.arg, m->arg)) {
      errors.push_back(
          {at.file, at.path + "/arg", call.behaviour + "." + call.method + " takes " + ArgKindName(m->arg)});
      ok = false;
    }
  }
  if (ok && out) out->push_back(call);
  return ok;
}

void InvokeUiCalls(const UiCalls& calls, Entity& source, const MethodArg& value) {
  Log& log = source.GetEngine().GetLog();
  for (const UiCall& call : calls) {
    Entity* target = &source;
    if (!call.target.empty()) {
      Entity* root = &source;
      while (root->Parent()) root = root->Parent();
      target = FindUnder(*root, call.target);
      if (!target) target = source.GetEngine().Find(call.target);
    }
    if (!target) {
      log.Error("\"" + source.Name() + "\": no entity \"" + call.target + "\" to call " + call.method +
                " on");
      continue;
    }
    const int called = CallMethodByName(*target, call.behaviour, call.method, call.hasArg ? call.arg : value,
                                        "\"" + source.Name() + "\"");
    if (called == 0)
      log.Error("\"" + source.Name() + "\": no behaviour of \"" + target->Name() + "\" has a method \"" +
                call.method + "\"");
  }
}

}  // namespace mox
