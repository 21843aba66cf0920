#pragma once
// Declares the scene it starts in as the restart point after a game over.
#include <string>

#include "platform/engine/behaviour.h"

class SaveContinueLevelScript : public mox::Behaviour {
 public:
  std::string Continue;

  void Start() override;
};
