#pragma once
// The frame-rate choice: sets how many frames a second the game aims for (0 or less: as many as it can).
// Before its first frame it also puts the stored vertical-sync choice into effect.
#include "platform/engine/behaviour.h"

class フレームレートScript : public mox::Behaviour {
 public:
  int フレームレート = 60;

  void Start() override;

  void フレームレート変更(int fl);
};
