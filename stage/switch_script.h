#pragma once
// A floor switch that the character (or a body tagged "Wall") presses by touching it. Its output `pushed`
// is read by gates and breakable blocks. It releases `time` seconds after the last touch ends, unless it
// is a one-time switch; an inverted switch (`antiswitch`) outputs false while pressed.
#include "platform/engine/behaviour.h"
#include "platform/engine/entity_ref.h"

class SwitchScript : public mox::Behaviour {
 public:
  bool 一度きり = false;  // once pressed, never released
  bool pushed = false;
  mox::SoundRef push;
  float time = 0;     // seconds from the end of the touch to the release
  bool wait = false;  // a release is pending
  bool antiswitch = false;

  void OnCollisionEnter(const mox::Contact& contact) override;
  void OnCollisionStay(const mox::Contact& contact) override;
  void OnCollisionExit(const mox::Contact& contact) override;

  void SwitchOff();

 private:
  static bool Presses(const mox::Contact& contact);
  void Press();
};
