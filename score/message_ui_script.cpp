#include "score/message_ui_script.h"

#include "platform/engine/engine.h"
#include "platform/render/animator.h"

void messageUIScript::Update() {
  // Searched again on each frame while the reference is empty.
  if (!_target) _target = mox::EntityRef(GetEngine().FindWithTag("Player"));
  mox::Entity* shown = anim ? anim.Get() : &GetEntity();
  auto* animator = shown->Component<mox::Animator>();
  if (!animator) return;
  const bool near = _target && (GetEntity().Position() - _target->Position()).Length() < キョリ;
  animator->SetBool("enable", near);
}
