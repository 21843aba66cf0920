#include "core/call_scene_debug_button.h"

#include "platform/engine/engine.h"

void CallSceneDebugButton::StringArgFunction(std::string a) {
  if (mask.Empty()) {
    GetEngine().LoadScene(a);
    return;
  }
  // Kept in a member because Maskcall is invoked by name, without an argument.
  Scene = std::move(a);
  Invoke("Maskcall", time);
  GetEngine().Spawn(mask, GetEntity().Position(), GetEntity().Rotation());
}

void CallSceneDebugButton::Maskcall() {
  GetEngine().LoadScene(Scene);
}
