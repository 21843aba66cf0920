#pragma once
// Writes a behaviour's text into the text control of its entity; an entity without one shows nothing.
#include <string>

#include "platform/engine/entity.h"
#include "platform/ui/ui_text.h"

inline void ShowText(mox::Entity& entity, std::string text) {
  if (auto* t = entity.Component<mox::UiText>()) t->text = std::move(text);
}
