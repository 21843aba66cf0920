#include "core/unread_save_notice.h"

#include "core/text_display.h"
#include "platform/engine/engine.h"

void UnreadSaveNotice::Start() {
  if (GetEngine().Store().Readable()) {
    GetEntity().SetActive(false);
    return;
  }
  ShowText(GetEntity(), kText);
}
