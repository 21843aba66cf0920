#pragma once
// The life gauge of a course being played, and its end: an empty gauge, a fall below the course or a lost
// character shows the miss panel; the goal orb shows the clear panel. Both panels lead back to the editor.
#include "platform/engine/behaviour.h"
#include "platform/engine/entity_ref.h"

class CoursePlayJudge : public mox::Behaviour {
 public:
  mox::EntityRef player;
  mox::EntityRef missPanel;
  mox::EntityRef clearPanel;
  mox::EntityRef missText;  // says why the run ended
  float fallLine = -3;      // world height below which the character is lost
  float clearDelay = 1.5f;

  static constexpr const char* kMissed = "Miss!";
  static constexpr const char* kNoStart = "No player start: put one in the course.";

  void Start() override;
  void Update() override;
  // The messages enemies and items send to the gauge named "Hp".
  void LifeDown(int ap);
  void LifeUp(int hp);

  bool Ended() const { return ended_; }

 private:
  void End(mox::EntityRef& panel, bool lost);
  void SetWidth(float width);

  float fullWidth_ = 0;
  float clearTime_ = -1;
  bool ended_ = false;
};
