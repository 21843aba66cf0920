#include "platform/render/animation_controller.h"

#include "platform/base/json_values.h"
#include "platform/engine/method_call.h"
#include "platform/render/sprite_library.h"

namespace mox {

std::optional<AnimationController> AnimationController::Parse(const std::string& name,
                                                              const nlohmann::json& j,
                                                              const SpriteLibrary& sprites,
                                                              const std::string& file, DataErrors& errors) {
  AnimationController c;
  c.name_ = name;
  const size_t before = errors.size();
  const JsonPlace root{file, ""};
  if (!CheckObject(j, {"sprite", "initial", "parameters", "states", "transitions"}, root, errors,
                   "{\"states\": {...}, \"transitions\": [...], ...}"))
    return std::nullopt;
  CheckString(j, "sprite", root, errors);
  const std::string sheet =
      j.contains("sprite") && j["sprite"].is_string() ? j["sprite"].get<std::string>() : "";

  if (auto it = j.find("parameters"); it != j.end()) {
    if (!it->is_object())
      errors.push_back({file, "/parameters", "expected {\"Flag\": false, \"Trigger\": \"trigger\"}"});
    else
      for (auto& p : it->items()) {
        AnimationParameter param;
        param.name = p.key();
        if (p.value().is_boolean())
          param.initial = p.value();
        else if (p.value() == "trigger")
          param.trigger = true;
        else
          errors.push_back(
              {file, "/parameters/" + p.key(), "expected true or false (a flag) or \"trigger\""});
        c.parameters_.push_back(param);
      }
  }

  auto states = j.find("states");
  if (states == j.end() || !states->is_object() || states->empty()) {
    errors.push_back({file, "/states", "expected an object of one or more states"});
    return std::nullopt;
  }
  for (auto& item : states->items()) {
    AnimationState state;
    state.name = item.key();
    c.states_.push_back(state);
  }
  for (auto& item : states->items()) {
    AnimationState& s = c.states_[size_t(c.FindState(item.key()))];
    const JsonPlace at{file, "/states/" + item.key()};
    const auto& v = item.value();
    if (!CheckObject(v, {"frames", "fps", "loop", "events"}, at, errors,
                     "{\"frames\": [...], \"fps\": N, \"loop\": B}"))
      continue;
    if (auto f = v.find("frames"); f != v.end()) {
      if (!f->is_array())
        errors.push_back({file, at.path + "/frames", "expected an array of sprite names"});
      else
        for (size_t i = 0; i < f->size(); ++i) {
          const auto& fr = (*f)[i];
          const std::string p = at.path + "/frames/" + std::to_string(i);
          if (!fr.is_string()) {
            errors.push_back({file, p, "expected a sprite name"});
            continue;
          }
          std::string spriteName = fr;
          if (spriteName.find(':') == std::string::npos && !sheet.empty() && !sprites.Sheet(spriteName))
            spriteName = sheet + ":" + spriteName;
          if (auto sp = sprites.Find(spriteName))
            s.frames.push_back(*sp);
          else
            errors.push_back({file, p, "no sprite \"" + spriteName + "\""});
        }
    }
    if (CheckNumber(v, "fps", at, errors) && v.contains("fps")) {
      if (v["fps"].get<float>() > 0)
        s.fps = v["fps"];
      else
        errors.push_back({file, at.path + "/fps", "expected a positive number of frames per second"});
    }
    if (CheckBool(v, "loop", at, errors) && v.contains("loop")) s.loop = v["loop"];
    if (auto ev = v.find("events"); ev != v.end()) {
      if (!ev->is_array()) {
        errors.push_back(
            {file, at.path + "/events", "expected an array of {\"frame\": N, \"method\": NAME}"});
        continue;
      }
      for (size_t i = 0; i < ev->size(); ++i) {
        const JsonPlace ep = at.At("events").At(std::to_string(i));
        const auto& e = (*ev)[i];
        if (!CheckObject(e, {"frame", "method", "arg"}, ep, errors,
                         "{\"frame\": N, \"method\": NAME, \"arg\": V}"))
          continue;
        AnimationEvent event;
        if (!e.contains("frame") || !e["frame"].is_number_integer() || e["frame"].get<int>() < 0 ||
            e["frame"].get<size_t>() >= std::max<size_t>(1, s.frames.size()))
          errors.push_back(
              {file, ep.path + "/frame", "expected the number of one of the state's frames, from 0"});
        else
          event.frame = e["frame"];
        if (!e.contains("method") || !e["method"].is_string() || e["method"].get<std::string>().empty())
          errors.push_back({file, ep.path + "/method", "an event needs the method's name"});
        else
          event.method = e["method"];
        if (e.contains("arg") && !ReadMethodArg(e["arg"], event.arg))
          errors.push_back({file, ep.path + "/arg", "expected an int, float, bool or string argument"});
        s.events.push_back(event);
      }
    }
  }

  if (auto it = j.find("initial"); it != j.end()) {
    if (!it->is_string() || c.FindState(*it) < 0)
      errors.push_back({file, "/initial", "expected the name of a state"});
    else
      c.initial_ = c.FindState(*it);
  } else if (c.states_.size() > 1) {
    errors.push_back({file, "/initial", "with more than one state, \"initial\" names the first"});
  }

  if (auto it = j.find("transitions"); it != j.end()) {
    if (!it->is_array())
      errors.push_back({file, "/transitions", "expected an array of transitions"});
    else
      for (size_t i = 0; i < it->size(); ++i) {
        const JsonPlace at{file, "/transitions/" + std::to_string(i)};
        const auto& t = (*it)[i];
        if (!CheckObject(t, {"from", "to", "when", "atEnd"}, at, errors,
                         "{\"from\": STATE or \"*\", \"to\": STATE, \"when\": {...}, \"atEnd\": B}"))
          continue;
        AnimationTransition tr;
        if (!t.contains("from") || !t["from"].is_string() || (t["from"] != "*" && c.FindState(t["from"]) < 0))
          errors.push_back({file, at.path + "/from", "expected a state's name or \"*\""});
        else
          tr.from = t["from"] == "*" ? -1 : c.FindState(t["from"]);
        if (!t.contains("to") || !t["to"].is_string() || c.FindState(t["to"]) < 0)
          errors.push_back({file, at.path + "/to", "expected a state's name"});
        else
          tr.to = c.FindState(t["to"]);
        if (CheckBool(t, "atEnd", at, errors) && t.contains("atEnd")) tr.atEnd = t["atEnd"];
        if (auto w = t.find("when"); w != t.end()) {
          if (!w->is_object())
            errors.push_back({file, at.path + "/when", "expected {\"Flag\": true, \"Trigger\": true}"});
          else
            for (auto& cond : w->items()) {
              const int p = c.FindParameter(cond.key());
              const std::string cp = at.path + "/when/" + cond.key();
              if (p < 0)
                errors.push_back({file, cp, "no parameter \"" + cond.key() + "\""});
              else if (!cond.value().is_boolean())
                errors.push_back({file, cp, "expected true or false"});
              else if (c.parameters_[size_t(p)].trigger && !cond.value().get<bool>())
                errors.push_back({file, cp, "a trigger can only be waited for (true)"});
              else
                tr.when.push_back({p, cond.value().get<bool>()});
            }
        }
        if (!tr.atEnd && tr.when.empty())
          errors.push_back({file, at.path, "a transition needs \"when\" conditions or \"atEnd\""});
        c.transitions_.push_back(tr);
      }
  }
  if (errors.size() != before) return std::nullopt;
  return c;
}

int AnimationController::FindState(const std::string& name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return int(i);
  return -1;
}

int AnimationController::FindParameter(const std::string& name) const {
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == name) return int(i);
  return -1;
}

}  // namespace mox
