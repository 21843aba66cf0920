#pragma once
// Shows the player name, and puts the default back when the name was left empty.
#include <string>

#include "platform/engine/behaviour.h"

class Namewhite : public mox::Behaviour {
 public:
  std::string NAME;

  void Start() override;
  void FixedUpdate() override;
};
