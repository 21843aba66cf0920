#pragma once
// Keeps each difficulty mode's best score; during a run the mode's best follows the running score up.
#include "platform/engine/behaviour.h"

class HiScoreScript : public mox::Behaviour {
 public:
  inline static int easyhigh = 50000;
  inline static int normalhigh = 250000;
  inline static int hardhigh = 500000;
  inline static int chaoshigh = 1500000;
  static void ResetShared();

  int Level = 0;

  void Start() override;
  void Update() override;

  struct Best {
    int* field;
    const char* key;
    int startingValue;
  };
  // MODE's best score in memory, its save key and its starting value; nullptr for a mode outside 0 to 3.
  static const Best* BestOf(int mode);
};
