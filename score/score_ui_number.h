#pragma once
// The number of a score pop-up, on a world text: the last gain, shown a moment after the pop-up appears
// (once the score has counted it), drawn above the level on the "NEWUI" layer.
#include <cstdint>

#include "platform/engine/behaviour.h"

class ScoreUInumber : public mox::Behaviour {
 public:
  int32_t upscore = 0;  // the gain shown
  bool brack = false;   // drawn in black

  void Start() override;

 private:
  mox::Task Show();
};
