#include "core/destroy_by_clear_count.h"

#include "core/save_keys.h"
#include "platform/engine/engine.h"

void クリア回数でデストロイ::Start() {
  auto& store = GetEngine().Store();
  E = store.GetInt(save_keys::ModeStar(0), 0);
  N = store.GetInt(save_keys::ModeStar(1), 0);
  H = store.GetInt(save_keys::ModeStar(2), 0);
  C = store.GetInt(save_keys::ModeStar(3), 0);
  const int counts[4] = {E, N, H, C};
  // The range check keeps the index inside the four counts; an entity with another mode stays.
  if (mode < 0 || mode > 3) return;
  // Counts are compared one by one, not added up. With mode 1, three clears needed and counts {5,
  // 1, 3, 0}, the 5 is never looked at, 1 is too few, and the 3 at index 2 removes the entity.
  for (int m = mode; m < 4; ++m)
    if (counts[m] >= クリア回数) {
      GetEngine().Destroy(GetEntity());
      return;
    }
}
