#pragma once
// Timed, idle and long-press transitions to one target scene: the title, or the scene named in
// 遷移先scene名. A key or mouse button held or a finger on the screen counts as input.
// Both timers start at 0 on every visit of the scene.
#include <string>

#include "platform/engine/behaviour.h"

class Callcontroller : public mox::Behaviour {
 public:
  bool 強制時間遷移 = false;            // go on once `timer` reaches 強制時間遷移までの時間
  bool 無操作時間遷移 = false;          // go on after that long without input; input clears `timer`
  bool タッチ遷移 = false;              // go on when input is held for 長押し判別時間
  float 強制時間遷移までの時間 = 10;    // seconds
  float 無操作時間遷移までの時間 = 10;  // seconds
  float 長押し判別時間 = 2;             // seconds
  bool タイトルに遷移 = false;
  std::string 遷移先scene名;
  float timer = 0;
  float 長押しtimer = 0;

  void Update() override;

 private:
  void LoadTarget();
};
