#include "core/title_button.h"

#include "core/call_title.h"
#include "platform/engine/engine.h"

void TitleButton::StringArgFunction() {
  GetEngine().LoadScene(TitleForPlayer(GetEngine().Store()));
}
