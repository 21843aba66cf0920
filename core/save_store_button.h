#pragma once
// A scene button that stores its argument under the key set in the scene.
#include <string>

#include "platform/engine/behaviour.h"

class SaveStoreButton : public mox::Behaviour {
 public:
  std::string key;

  void Intdayo(int a);
  void Stringdayo(std::string a);
};
