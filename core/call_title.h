#pragma once
// Tap or wait: a press of the primary pointer button (a tap counts) loads the title at once, and 19 s
// without one load it anyway. A player who cleared HARD or CHAOS gets the cleared title.
#include "platform/engine/behaviour.h"

namespace mox {
class SaveStore;
}

// The title this player returns to: "ClearedTitle" once "CLEARLEVEL" reads 2 or 3, else "Title".
const char* TitleForPlayer(mox::SaveStore& store);

class CallTitle : public mox::Behaviour {
 public:
  void Start() override;
  void Update() override;

 private:
  mox::Task WaitThenLoad();
  void LoadTitle();
};
