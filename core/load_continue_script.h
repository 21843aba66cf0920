#pragma once
// The continue screen's choices: give up, continue at the last scene or after a game over, back to the
// title, and the same continues through a rewarded video.
#include <string>

#include "platform/engine/behaviour.h"

class LoadContinueScript : public mox::Behaviour {
 public:
  std::string Name;
  std::string Level;
  int シーン遷移 = 0;
  bool seeingAds = false;

  void Start() override;
  void Update() override;

  void StringArgFunction(int a);

  static constexpr const char* kPlacement = "rewardedVideo";

 private:
  // The debug title for the debug player name outside beta builds, else the title.
  void BackToTitle(bool clearContinuePointForDebug);
  void ShowVideo(bool afterGameover);
};
