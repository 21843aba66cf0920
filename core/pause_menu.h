#pragma once
// The pause of a level: Escape or the game pad's start stops the game's clock (time scale 0) and shows the
// pause panel (resume, the controls, back to the title); the same keys, or Resume, carry on.
#include "platform/engine/behaviour.h"
#include "platform/engine/entity_ref.h"

class PauseMenu : public mox::Behaviour {
 public:
  mox::EntityRef panel;
  mox::EntityRef controls;
  mox::EntityRef focus;

  void Update() override;
  void OnDisable() override;

  void Pause();
  void Resume();
  void ShowControls();
  void BackToTitle();

  bool Paused() const { return paused_; }

 private:
  bool paused_ = false;
};
