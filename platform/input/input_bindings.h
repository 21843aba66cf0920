#pragma once
// The named buttons and axes of data/project.json, section "input":
//   "buttons": {"Jump": {"keys": ["Space", "Z"], "pad": ["a"]}, ...}
//   "axes":    {"Horizontal": {"negative": ["Left"], "positive": ["Right"], "padNegative": ["dpleft"],
//               "padPositive": ["dpright"], "stick": "leftx", "invert": false, "deadZone": 0.2}, ...}
// Keys are SDL key names ("Space", "Left Shift", "Return", "A"); pad sources are SDL game controller button
// names ("a", "b", "x", "y", "back", "start", "leftshoulder", "dpup", ...) and the triggers "lefttrigger"
// and "righttrigger" (held when pressed past half way); sticks are "leftx", "lefty", "rightx", "righty"
// (y down, so "Vertical" inverts "lefty"). Immutable once parsed.
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/base/data_error.h"

namespace mox {

struct ButtonBinding {
  std::vector<int32_t> keys;
  std::vector<int> pad;
};

struct AxisBinding {
  std::vector<int32_t> negative;
  std::vector<int32_t> positive;
  std::vector<int> padNegative;
  std::vector<int> padPositive;
  int stick = -1;  // SDL_GameControllerAxis, -1 for none
  bool invert = false;
  float deadZone = 0.2f;
};

class InputBindings {
 public:
  // The pad sources: SDL's game controller buttons, then the two triggers read as buttons.
  static constexpr int kLeftTrigger = 21;
  static constexpr int kRightTrigger = 22;
  static constexpr int kPadSources = 23;
  static int PadSource(const std::string& name);  // -1 when unknown
  static int32_t Key(const std::string& name);    // SDLK_UNKNOWN (0) when unknown
  static std::string KeyName(int32_t key);        // SDL's name of the key, "" when it has none
  static std::string PadSourceName(int source);   // the name PadSource reads, "" when unknown

  static InputBindings Parse(const nlohmann::json& project, DataErrors& errors);

  const ButtonBinding* Button(std::string_view name) const;
  const AxisBinding* Axis(std::string_view name) const;
  const std::map<std::string, ButtonBinding, std::less<>>& Buttons() const { return buttons_; }
  // Every axis that reads a stick takes DEAD_ZONE.
  void SetStickDeadZone(float deadZone);

 private:
  std::map<std::string, ButtonBinding, std::less<>> buttons_;
  std::map<std::string, AxisBinding, std::less<>> axes_;
};

}  // namespace mox
