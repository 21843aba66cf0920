#pragma once
// The goal orb that ends an act. Taken by the character (tag "Player", or "PlayerDamage"), it refills the
// life gauge (not in the course editor), plays its sound, vanishes and raises `touched`, which stands the
// character still and stops the level music. 1.5 s later the act-complete cut-in shows; at 5.5 s the act is
// complete, and the orb either leaves the scene 2.5 s later (`LEVELCLEAR`: 8 s after it was taken), or
// half a second later starts the next act in the same scene (`sonicActChange`: the character's camera
// follow and lower limits change, the next-act cut-in shows and the character moves again 6 s after the
// orb), or only ends the act. `actcomp` is raised for the tenth of a second in which an in-scene act
// change lets the level music start again. Every orb clears both flags when it starts.
#include <cstdint>
#include <string>

#include "platform/engine/behaviour.h"
#include "platform/engine/entity_ref.h"

class OrbScript : public mox::Behaviour {
 public:
  inline static bool touched = false;  // an orb was taken and its act is not complete yet
  inline static bool actcomp = false;  // an act change is under way
  static void ResetShared();

  mox::TemplateRef StageComplated;  // act-complete cut-in
  mox::TemplateRef NextCutin;       // next-act cut-in
  mox::SoundRef getOrb;
  bool LEVELCLEAR = false;
  std::string NEXTscene;
  bool sonicActChange = false;
  bool ScrollYOKO = false;
  bool ScrollTATE = false;
  int32_t YOKOlow = -1000;
  int32_t TATElow = -1000;
  mox::EntityRef player;
  mox::EntityRef lifeScript;  // the life gauge: its LifeUp refills it
  bool Edit = false;          // a course-editor orb: no refill
  bool Got = false;           // this orb has completed its act

  void Start() override;
  void OnTriggerEnter(const mox::Contact& contact) override;

  // Makes the orb invisible.
  void Toumei();
  void CallCutIn();
  void ActComplated();
  void CallNextCutIn();
  void switchoff();
  void Next();
};
