#include "course/id_white.h"

#include "core/save_keys.h"
#include "core/text_display.h"
#include "platform/engine/engine.h"

void IDwhite::Start() {
  ID = GetEngine().Store().GetString(save_keys::kId, save_keys::kIdDefault);
}

void IDwhite::Update() {
  ShowText(GetEntity(), kPrefix + ID);
}
