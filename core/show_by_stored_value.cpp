#include "core/show_by_stored_value.h"

#include "platform/engine/engine.h"

void SaveStoreの内容でデストロイ::Start() {
  auto& store = GetEngine().Store();
  const bool equal = INT ? store.GetInt(KEY, 0) == INT比較 : store.GetString(KEY, "0") == STRING比較;
  if (des) des->SetActive(equal == TF);
}
