#include "core/save_store_button.h"

#include "platform/engine/engine.h"

void SaveStoreButton::Intdayo(int a) {
  GetEngine().Store().SetInt(key, a);
}

void SaveStoreButton::Stringdayo(std::string a) {
  GetEngine().Store().SetString(key, a);
}
