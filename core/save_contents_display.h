#pragma once
// Shows the continue point: mode, restart scene, coins and score.
#include <string>

#include "platform/engine/behaviour.h"

class セーブ内容表示 : public mox::Behaviour {
 public:
  std::string Savestage;
  int Savemode = 0;
  std::string mode;
  int coin = 0;
  int score = 0;

  void Start() override;

  static std::string ModeName(int mode);
};
