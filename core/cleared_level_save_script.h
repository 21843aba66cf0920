#pragma once
// Counts one clear of the run's mode each time its scene starts, and raises the highest mode cleared.
#include "platform/engine/behaviour.h"

class ClearedLevelSaveScript : public mox::Behaviour {
 public:
  int クリアした回数 = 0;

  void Start() override;
};
