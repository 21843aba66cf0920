#include "score/hiscore_write.h"

#include "core/text_display.h"
#include "platform/engine.h"
#include "score/hi_score_script.h"

void HiscoreWrite::Update() {
  const bool flags[4] = {easy, normal, hard, chaos};
  for (int mode = 0; mode < 4; ++mode) {
    if (!flags[mode]) continue;
    const char* key;
    int start;
    HiScoreScript::BestOf(mode, key, start);
    ShowText(GetEntity(), "Hi:" + std::to_string(GetEngine().Store().GetInt(key, start)));
  }
}
