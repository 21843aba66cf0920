#pragma once
// The run's score and its counting display. Points arrive as "ScoreUp" (with a gain pop-up) and
// "ScoreUpNotUI" (without); the stored "Score" is the base of every addition.
#include "platform/engine/behaviour.h"

class ScoreScript : public mox::Behaviour {
 public:
  inline static int score = 0;
  inline static int upscore = 0;
  static void ResetShared();

  int oldscore = 0;
  float time = 0;
  int scoreupper = 10;

  void Start() override;
  void Update() override;

  void ScoreUp(int p);
  void ScoreUpNotUI(int p);

 private:
  void AddPoints(int p, bool showGain);
  mox::Task Scoreupping();
};
