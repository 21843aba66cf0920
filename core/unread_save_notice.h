#pragma once
// A notice on the title screen while the player's save file could not be read: the game then runs on
// defaults and keeps nothing, and a player who sees level 1 where they left level 3 must know their
// progress is safe rather than lost.
#include "platform/engine/behaviour.h"

class UnreadSaveNotice : public mox::Behaviour {
 public:
  static constexpr const char* kText =
      "Your saved progress could not be read. It is kept safe, but nothing you do now will be saved: check "
      "the disk and restart the game.";

  void Start() override;
};
