#pragma once
// The arm boss's body. It sits still and every 3 seconds, and a frame, launches arms chosen at random
// beside itself, showing which in its tell first; only shots at its arms wear it down. Touching an arm
// costs the character life, except the first touch of each fight. Broken, it rises out of the arena,
// raising for 0.1 s the class-wide flag of a level boss (boss gates, the clear jingle) or of a mid-boss
// (its doors).
#include <cstdint>

#include "platform/engine/behaviour.h"
#include "platform/engine/entity_ref.h"
#include "player/level_end_flags.h"

class ArraiHontaiScript : public mox::Behaviour {
 public:
  // Kept with the other boss flags, where doors, music and the character read them.
  inline static bool& BOSSbreak = LevelEndFlags::arraiBossBreak;
  inline static bool& SEMIBOSSbreak = LevelEndFlags::arraiSemiBossBreak;

  mox::TemplateRef Arrayh;       // side arm from the right socket
  mox::TemplateRef Arrayhright;  // side arm from the left socket
  mox::TemplateRef Arrayhand;    // left hand
  mox::TemplateRef Arrayhand2;   // right hand
  bool HandCalled = false;
  int32_t ArrayDamage = 0;
  int32_t PlayerDamage = 0;
  mox::TemplateRef explosion;
  int32_t life = 30;
  int32_t scorePoint = 10000;
  int32_t attackPoint = 80;
  mox::EntityRef lifeScript;
  mox::EntityRef Player;
  mox::EntityRef Score;
  int32_t x = 0;  // 1 once broken: the rise per frame
  bool BOSS = true;
  bool NODEATH = false;
  mox::TemplateRef UpScore;
  bool upscore = true;
  mox::EntityRef EneUI;

  void Start() override;
  void Update() override;

  void CallArrayh();
  void CallArrayhright();
  void CallArrayHand();
  void CallArrayHand2();
  void Switchoff();

 private:
  void TakeArmHit();
  void Break();
  void Launch(const mox::TemplateRef& arm, float dx);
};
