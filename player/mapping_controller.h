#pragma once
// The game-pad button mapping screen: asks in turn for the buttons that jump (and swim), throw and dash,
// and stores the number of each button pressed under "Mapped" + step. Pad buttons are the input buttons
// "0" to "15"; several pressed in one frame map several steps at once.
#include <cstdint>

#include "platform/engine/behaviour.h"
#include "platform/engine/entity_ref.h"

class MappingController : public mox::Behaviour {
 public:
  int32_t nowMapping = 0;  // the step being asked for; 3 and above: done
  mox::EntityRef Mtext;    // the prompt
  // Shown, and given the keyboard's and pad's focus, once the three steps are mapped: a way out that the
  // pad's own buttons cannot press by accident while they are being mapped.
  mox::EntityRef whenDone;
  // A button that the keyboard's Escape key presses (the pad's B may be one being mapped).
  mox::EntityRef leave;

  void Start() override;
  void Update() override;

  static constexpr int kPadButtons = 16;
  static constexpr int kSteps = 3;

 private:
  void ShowPrompt();
};
