#pragma once
// The plain continue after a game over: give up, or restart at the declared restart scene.
#include <string>

#include "platform/engine/behaviour.h"

class GameoverContinueScript : public mox::Behaviour {
 public:
  std::string Level;

  void Start() override;

  void StringArgFunction(int a);
};
