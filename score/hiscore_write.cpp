#include "score/hiscore_write.h"

#include "core/text_display.h"
#include "platform/engine/engine.h"
#include "score/hi_score_script.h"

void HiscoreWrite::Update() {
  // Listed in mode order, so BestOf gets 0 to 3 and returns no null.
  const bool flags[4] = {easy, normal, hard, chaos};
  for (int mode = 0; mode < 4; ++mode) {
    if (!flags[mode]) continue;
    const auto* best = HiScoreScript::BestOf(mode);
    ShowText(GetEntity(), "Hi:" + std::to_string(GetEngine().Store().GetInt(best->key, best->startingValue)));
  }
}
