#include "stage/switch_script.h"

#include "core/entity_effects.h"

bool SwitchScript::Presses(const mox::Contact& contact) {
  return contact.CompareTag("Player") || contact.CompareTag("Wall");
}

void SwitchScript::OnCollisionEnter(const mox::Contact& contact) {
  if (!Presses(contact) || wait) return;
  PlayOneShot(GetEntity(), push);
  Press();
}

void SwitchScript::OnCollisionStay(const mox::Contact& contact) {
  if (!Presses(contact) || pushed || wait) return;
  Press();
}

void SwitchScript::OnCollisionExit(const mox::Contact& contact) {
  if (!Presses(contact) || 一度きり || wait) return;
  Invoke("SwitchOff", time);
  wait = true;
}

void SwitchScript::SwitchOff() {
  SetAnimatorBool(GetEntity(), "plessed", false);
  wait = false;
  pushed = antiswitch;
}

void SwitchScript::Press() {
  SetAnimatorBool(GetEntity(), "plessed", true);
  pushed = !antiswitch;
}
