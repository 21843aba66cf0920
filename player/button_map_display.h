#pragma once
// The controls table of the mapping screen: for running, jumping, throwing, dashing and doors, the
// keyboard keys by their names and the game-pad buttons, the mapped ones included, one row each.
#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/entity_ref.h"

class ButtonMapDisplay : public mox::Behaviour {
 public:
  mox::EntityRef keys;  // text: one line per row
  mox::EntityRef pads;  // text: one line per row

  void Start() override;

  // How the screen names a pad source ("a" → "A", "leftshoulder" → "LB").
  static std::string PadLabel(const std::string& source);
};
