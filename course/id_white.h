#pragma once
// Shows the player's user ID on its own label.
#include <string>

#include "platform/engine/behaviour.h"

class IDwhite : public mox::Behaviour {
 public:
  static constexpr const char* kPrefix = "Your ID:";

  std::string ID;

  void Start() override;
  void Update() override;
};
