#pragma once
// A scene button: loads the scene named by its argument, at once or behind a transition mask.
#include <string>

#include "platform/engine/behaviour.h"
#include "platform/engine/entity_ref.h"

class CallSceneDebugButton : public mox::Behaviour {
 public:
  mox::TemplateRef mask;
  float time = 0;
  std::string Scene;

  void StringArgFunction(std::string a);
  void Maskcall();
};
