#include "platform/input/input_bindings.h"

#include <SDL.h>

#include "platform/base/json_values.h"

namespace mox {

int InputBindings::PadSource(const std::string& name) {
  if (name == "lefttrigger") return kLeftTrigger;
  if (name == "righttrigger") return kRightTrigger;
  const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(name.c_str());
  return b == SDL_CONTROLLER_BUTTON_INVALID ? -1 : int(b);
}

int32_t InputBindings::Key(const std::string& name) {
  return name.empty() ? SDLK_UNKNOWN : SDL_GetKeyFromName(name.c_str());
}

std::string InputBindings::KeyName(int32_t key) {
  return SDL_GetKeyName(SDL_Keycode(key));
}

std::string InputBindings::PadSourceName(int source) {
  if (source == kLeftTrigger) return "lefttrigger";
  if (source == kRightTrigger) return "righttrigger";
  const char* name = SDL_GameControllerGetStringForButton(SDL_GameControllerButton(source));
  return name ? name : "";
}

void InputBindings::SetStickDeadZone(float deadZone) {
  for (auto& [name, axis] : axes_)
    if (axis.stick >= 0) axis.deadZone = deadZone;
}

namespace {

template <class T, class F>
void ReadNames(const nlohmann::json& j, const char* key, const JsonPlace& at, DataErrors& errors,
               std::vector<T>& out, F lookup, const char* what) {
  auto it = j.find(key);
  if (it == j.end()) return;
  if (!it->is_array()) {
    errors.push_back({at.file, at.path + "/" + key, std::string("expected an array of ") + what});
    return;
  }
  for (size_t i = 0; i < it->size(); ++i) {
    const auto& v = (*it)[i];
    const std::string p = at.path + "/" + key + "/" + std::to_string(i);
    if (!v.is_string()) {
      errors.push_back({at.file, p, std::string("expected ") + what});
      continue;
    }
    const auto code = lookup(v.get<std::string>());
    if (code == T(-1))
      errors.push_back({at.file, p, std::string("unknown ") + what + " \"" + v.get<std::string>() + "\""});
    else
      out.push_back(code);
  }
}

}  // namespace

InputBindings InputBindings::Parse(const nlohmann::json& project, DataErrors& errors) {
  InputBindings b;
  const std::string file = "project.json";
  auto section = project.find("input");
  if (section == project.end()) return b;
  const JsonPlace at{file, "/input"};
  if (!CheckObject(*section, {"buttons", "axes"}, at, errors, "{\"buttons\": {...}, \"axes\": {...}}"))
    return b;
  auto keyLookup = [](const std::string& n) { return Key(n) == SDLK_UNKNOWN ? int32_t(-1) : Key(n); };
  auto padLookup = [](const std::string& n) { return PadSource(n); };
  if (auto it = section->find("buttons"); it != section->end()) {
    if (!it->is_object())
      errors.push_back({file, "/input/buttons", "expected an object of buttons"});
    else
      for (auto& item : it->items()) {
        const JsonPlace bp{file, "/input/buttons/" + item.key()};
        if (!CheckObject(item.value(), {"keys", "pad"}, bp, errors, "{\"keys\": [...], \"pad\": [...]}"))
          continue;
        ButtonBinding binding;
        ReadNames(item.value(), "keys", bp, errors, binding.keys, keyLookup, "key names");
        ReadNames(item.value(), "pad", bp, errors, binding.pad, padLookup, "pad button names");
        b.buttons_[item.key()] = binding;
      }
  }
  if (auto it = section->find("axes"); it != section->end()) {
    if (!it->is_object())
      errors.push_back({file, "/input/axes", "expected an object of axes"});
    else
      for (auto& item : it->items()) {
        const JsonPlace ap{file, "/input/axes/" + item.key()};
        const auto& a = item.value();
        if (!CheckObject(
                a, {"negative", "positive", "padNegative", "padPositive", "stick", "invert", "deadZone"}, ap,
                errors, "{\"negative\": [...], \"positive\": [...], ...}"))
          continue;
        AxisBinding binding;
        ReadNames(a, "negative", ap, errors, binding.negative, keyLookup, "key names");
        ReadNames(a, "positive", ap, errors, binding.positive, keyLookup, "key names");
        ReadNames(a, "padNegative", ap, errors, binding.padNegative, padLookup, "pad button names");
        ReadNames(a, "padPositive", ap, errors, binding.padPositive, padLookup, "pad button names");
        if (CheckString(a, "stick", ap, errors) && a.contains("stick")) {
          const SDL_GameControllerAxis axis =
              SDL_GameControllerGetAxisFromString(a["stick"].get<std::string>().c_str());
          if (axis == SDL_CONTROLLER_AXIS_INVALID)
            errors.push_back({file, ap.path + "/stick", "unknown stick axis " + a["stick"].dump()});
          else
            binding.stick = int(axis);
        }
        if (CheckBool(a, "invert", ap, errors) && a.contains("invert")) binding.invert = a["invert"];
        if (CheckNumber(a, "deadZone", ap, errors) && a.contains("deadZone")) {
          const float dz = a["deadZone"];
          if (dz < 0 || dz >= 1)
            errors.push_back({file, ap.path + "/deadZone", "expected 0 to below 1"});
          else
            binding.deadZone = dz;
        }
        b.axes_[item.key()] = binding;
      }
  }
  return b;
}

const ButtonBinding* InputBindings::Button(std::string_view name) const {
  auto it = buttons_.find(name);
  return it == buttons_.end() ? nullptr : &it->second;
}

const AxisBinding* InputBindings::Axis(std::string_view name) const {
  auto it = axes_.find(name);
  return it == axes_.end() ? nullptr : &it->second;
}

}  // namespace mox
