#pragma once
// A level's music. The track starts from its beginning when a scene of its start list becomes active (or
// the act-change scene, while an in-scene act change is under way), unless the player is named "ZeKPV";
// it stops in the scenes of its end list (and in the first sections of levels 2 to 4 when `stage1` is set),
// at game over and while a goal orb's act is ending. It is kept across scene loads and stays silent until
// one of its start scenes comes again, so one entity per level, made once in "LOADING", serves every run.
// With `loop` the track plays loopstart..loopfinish seconds over and over, seamlessly (to the sample), once
// it gets there; a loopfinish past the track's end never jumps.
#include <string>

#include "platform/engine/behaviour.h"
#include "platform/engine/entity_ref.h"

namespace mox {
class AudioSource;
}

class SoundScript : public mox::Behaviour {
 public:
  bool DontDestroyEnabled = true;
  mox::EntityRef LEVEL;  // the entity whose audio source plays the track; empty: this one
  bool stage1 = false;
  std::string LEVELSTART, LEVELSTART1, LEVELSTART2, LEVELSTART3, LEVELSTART4, LEVELSTART5, LEVELSTART6,
      LEVELSTART7, LEVELSTART8, LEVELSTART9, LEVELSTART10, LEVELSTART11, LEVELSTART12, LEVELSTART13,
      LEVELSTART14, LEVELSTART15;
  std::string LEVELCHANGESTART;
  std::string LEVELEND1, LEVELEND2, LEVELEND3, LEVELEND4, LEVELEND5, LEVELEND6, LEVELEND7, LEVELEND8,
      LEVELEND9, LEVELEND10, LEVELEND11, LEVELEND12, LEVELEND13;
  bool loop = false;
  float loopstart = 0;
  float loopfinish = 60;
  float timenow = 0;
  bool one = false;  // stopped, and free to start
  std::string Name;  // the player's name as last read

  void Start() override;
  void Update() override;

 private:
  mox::AudioSource* Source() const;
  bool IsStartScene(const std::string& scene) const;
  bool IsEndScene(const std::string& scene) const;
};
