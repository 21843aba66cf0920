#include "player/soft_key_button.h"

#include "core/os.h"
#include "core/save_keys.h"
#include "core/text_display.h"
#include "platform/engine/engine.h"

void SoftKeyButton::Start() {
  if (OS::Win) Label(kKeyboardLabel);
  switch (GetEngine().Store().GetInt(save_keys::kSoftKey, 0)) {
    case 1:
      Label(kSoftKeyLabel);
      V = 1;
      break;
    case 2:
      Label(kJoyconLabel);
      V = 2;
      break;
    default:
      V = 0;
      break;
  }
}

void SoftKeyButton::StringArgFunction() {
  auto& store = GetEngine().Store();
  switch (V) {
    case 0:
      store.SetInt(save_keys::kSoftKey, 1);
      Label(kSoftKeyLabel);
      V = 1;
      break;
    case 1:
      store.SetInt(save_keys::kSoftKey, 2);
      Label(kJoyconLabel);
      V = 2;
      break;
    default:
      store.SetInt(save_keys::kSoftKey, 0);
      Label(OS::Win ? kKeyboardLabel : kTiltLabel);
      V = 0;
      break;
  }
}

void SoftKeyButton::Label(const char* text) {
  ShowText(GetEntity(), text);
}
