#include "core/clear_count_stars.h"

#include "core/save_keys.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui_rect.h"

namespace {
constexpr float kStarSize = 50;
}

void クリア回数星表示::Start() {
  auto& store = GetEngine().Store();
  E = store.GetInt(save_keys::ModeStar(0), 0);
  N = store.GetInt(save_keys::ModeStar(1), 0);
  H = store.GetInt(save_keys::ModeStar(2), 0);
  C = store.GetInt(save_keys::ModeStar(3), 0);
  // A count of 3 makes a row 150 x 50 and a count of 0 one of no width; unset rows are skipped.
  const std::pair<mox::EntityRef*, int> rows[4] = {{&e, E}, {&n, N}, {&h, H}, {&c, C}};
  for (auto [row, count] : rows)
    if (*row)
      if (auto* rect = (*row)->Component<mox::UiRect>()) rect->SetSize({count * kStarSize, kStarSize});
}
