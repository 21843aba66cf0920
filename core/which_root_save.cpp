#include "core/which_root_save.h"

#include "core/save_keys.h"
#include "platform/engine/engine.h"

void whichrootSave::Start() {
  auto& store = GetEngine().Store();
  if (!MODE) {
    store.SetInt(save_keys::RootLevel(level), number);
    return;
  }
  // An absent key reads as 0, which selects the first entry.
  number = store.GetInt(save_keys::RootLevel(level), 0);
  if (number < 0 || static_cast<size_t>(number) >= map.size()) {
    GetEngine().GetLog().Error("whichrootSave: route " + std::to_string(number) + " of level " +
                               std::to_string(level) + " has no picture (" + std::to_string(map.size()) +
                               " in the list)");
    return;
  }
  const mox::Vec2 at{mapxyz.size() > 0 ? mapxyz[0] : 0.0f, mapxyz.size() > 1 ? mapxyz[1] : 0.0f};
  GetEngine().Spawn(map[number], at, GetEntity().Rotation());
}
