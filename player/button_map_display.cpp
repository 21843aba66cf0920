#include "player/button_map_display.h"

#include <algorithm>
#include <map>
#include <string>

#include "core/save_keys.h"
#include "core/text_display.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"

namespace {

std::string Joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& n : names) {
    if (n.empty()) continue;
    if (!text.empty()) text += ", ";
    text += n;
  }
  return text.empty() ? "–" : text;
}

void AddUnique(std::vector<std::string>& names, const std::string& name) {
  if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
}

}  // namespace

std::string ButtonMapDisplay::PadLabel(const std::string& source) {
  static const std::map<std::string, std::string> kLabels{{"a", "A"},
                                                          {"b", "B"},
                                                          {"x", "X"},
                                                          {"y", "Y"},
                                                          {"back", "Back"},
                                                          {"guide", "Guide"},
                                                          {"start", "Start"},
                                                          {"leftstick", "L3"},
                                                          {"rightstick", "R3"},
                                                          {"leftshoulder", "LB"},
                                                          {"rightshoulder", "RB"},
                                                          {"dpup", "D-pad ↑"},
                                                          {"dpdown", "D-pad ↓"},
                                                          {"dpleft", "D-pad ←"},
                                                          {"dpright", "D-pad →"},
                                                          {"misc1", "Share"},
                                                          {"paddle1", "P1"},
                                                          {"paddle2", "P2"},
                                                          {"paddle3", "P3"},
                                                          {"paddle4", "P4"},
                                                          {"touchpad", "Touchpad"},
                                                          {"lefttrigger", "LT"},
                                                          {"righttrigger", "RT"}};
  auto it = kLabels.find(source);
  return it == kLabels.end() ? source : it->second;
}

void ButtonMapDisplay::Start() {
  auto* input = GetEngine().System<mox::Input>();
  if (!input) return;
  auto& store = GetEngine().Store();
  auto keysOf = [&](const char* button) { return input->KeyNames(button); };
  auto padsOf = [&](const char* button, int step) {
    std::vector<std::string> names;
    for (const std::string& s : input->PadNames(button)) AddUnique(names, PadLabel(s));
    const int mapped = store.GetInt(save_keys::Mapped(step), save_keys::kMappedDefault[step]);
    for (const std::string& s : input->PadNames(std::to_string(mapped))) AddUnique(names, PadLabel(s));
    return names;
  };
  // Left and right keys in pairs: "Left, Right, A, D".
  const std::vector<std::string> left = input->AxisKeyNames("Horizontal", false);
  const std::vector<std::string> right = input->AxisKeyNames("Horizontal", true);
  std::vector<std::string> runKeys;
  for (size_t i = 0; i < std::max(left.size(), right.size()); ++i) {
    if (i < left.size()) runKeys.push_back(left[i]);
    if (i < right.size()) runKeys.push_back(right[i]);
  }
  // Both directions of the d-pad read as one "D-pad".
  std::vector<std::string> runPads{"Stick"};
  for (bool positive : {false, true})
    for (const std::string& s : input->AxisPadNames("Horizontal", positive))
      AddUnique(runPads, s == "dpleft" || s == "dpright" ? "D-pad" : PadLabel(s));
  std::vector<std::string> doorPads;
  for (const std::string& s : input->AxisPadNames("Vertical", true)) AddUnique(doorPads, PadLabel(s));

  const std::string keyRows = Joined(runKeys) + "\n" + Joined(keysOf("Jump")) + "\n" +
                              Joined(keysOf("Attack")) + "\n" + Joined(keysOf("Dash")) + "\n" +
                              Joined(input->AxisKeyNames("Vertical", true));
  const std::string padRows = Joined(runPads) + "\n" + Joined(padsOf("Jump", 0)) + "\n" +
                              Joined(padsOf("Attack", 1)) + "\n" + Joined(padsOf("Dash", 2)) + "\n" +
                              Joined(doorPads);
  if (mox::Entity* e = keys.Get()) ShowText(*e, keyRows);
  if (mox::Entity* e = pads.Get()) ShowText(*e, padRows);
}
