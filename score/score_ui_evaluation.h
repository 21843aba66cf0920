#pragma once
// The badge of a score pop-up: it grades the last gain with the sprite `Cool`, `Great` or `Fantastic`
// by the thresholds (the highest that the gain reaches wins); below `coolpoint` the badge keeps its own.
#include <cstdint>
#include <string>

#include "platform/engine/behaviour.h"

class ScoreUIevaluation : public mox::Behaviour {
 public:
  int32_t upscore = 0;
  std::string Cool;  // sprite names, "Sheet:frame"
  std::string Great;
  std::string Fantastic;
  int32_t coolpoint = 5000;
  int32_t greatpoint = 10000;
  int32_t fantasticpoint = 30000;

  void Start() override;

 private:
  void Show(const std::string& sprite);
};
