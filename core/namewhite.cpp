#include "core/namewhite.h"

#include "core/save_keys.h"
#include "core/text_display.h"
#include "platform/engine/engine.h"

void Namewhite::Start() {
  NAME = GetEngine().Store().GetString(save_keys::kName, save_keys::kNameDefault);
}

void Namewhite::FixedUpdate() {
  auto& store = GetEngine().Store();
  NAME = store.GetString(save_keys::kName, save_keys::kNameDefault);
  // The default goes to the store only; the next fixed step reads it back and shows it.
  if (NAME.empty()) store.SetString(save_keys::kName, save_keys::kNameDefault);
  ShowText(GetEntity(), "Your name: " + NAME);
}
