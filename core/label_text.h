#pragma once
// Puts the text set in the scene into its entity's text element when the entity wakes, so that a template
// keeps the text's style (size, colour, alignment) and a scene gives only the words. An empty text leaves the
// element to whatever else writes it.
#include <string>

#include "platform/engine/behaviour.h"

class LabelText : public mox::Behaviour {
 public:
  std::string text;

  void Awake() override;
};
