#pragma once
// The online counters of a downloaded course being played: the miss panel raises its plays, the clear
// panel its plays and clears, and the clear panel's star control gives the course a star or takes it back.
// A raise the store cannot take now waits to be sent later (online_counter_raise.h) and counts as given; a
// course that is not found keeps its counts, and the star control its text. Main thread only.
#include <string>

#include "platform/engine/behaviour.h"
#include "platform/engine/entity_ref.h"

class CourseDownloadPlay : public mox::Behaviour {
 public:
  static constexpr const char* kGiveStar = "☆をつける";
  static constexpr const char* kTakeStar = "☆を取り消す";

  bool 死んだとき = false;
  mox::EntityRef starbutton;
  bool Starsend = false;
  int DataNumber = 0;
  std::string CourseID;

  void OnEnable() override;
  void Miss();
  void Clear();
  void Star();

 private:
  // Adds PLAYS, CLEARS and STARS to the course in the slot in use; a STAR_RAISE flips Starsend once done.
  void Raise(int plays, int clears, int stars, bool starRaise);
  void ShowStar() const;
  bool starBusy_ = false;
};
