#pragma once
// The mode buttons' way into a new game: with no saved run it starts at once; while a continue point
// exists it first asks, on its panel, whether to end the saved run, and starts only when told to.
#include "platform/engine/behaviour.h"
#include "platform/engine/entity_ref.h"

class NewGameConfirm : public mox::Behaviour {
 public:
  mox::EntityRef newGame;  // the entity with CallStage1Script
  mox::EntityRef panel;    // the question
  mox::EntityRef focus;    // the panel's button that takes the focus
  mox::EntityRef modes;    // what the panel hides while it asks

  void Ask(int mode);
  void Confirm();
  void Cancel();

 private:
  void Start(int mode);
  int mode_ = 0;
  bool started_ = false;
};
