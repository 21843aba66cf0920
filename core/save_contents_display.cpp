#include "core/save_contents_display.h"

#include "core/save_keys.h"
#include "core/text_display.h"
#include "platform/engine/engine.h"

// A mode outside 0 to 3 gives "Error", so a bad stored value shows on the screen.
std::string セーブ内容表示::ModeName(int m) {
  switch (m) {
    case 0:
      return "Easy";
    case 1:
      return "Normal";
    case 2:
      return "Hard";
    case 3:
      return "Chaos";
    default:
      return "Error";
  }
}

void セーブ内容表示::Start() {
  auto& store = GetEngine().Store();
  // The default here differs from the continue screens' one: with nothing stored this shows
  // "Level1", while they load "Stage1".
  Savestage = store.GetString(save_keys::kContinueLevel, save_keys::kContinueLevelDisplayDefault);
  coin = store.GetInt(save_keys::kCoin, 0);
  score = store.GetInt(save_keys::kScore, 0);
  Savemode = store.GetInt(save_keys::kLevel, 0);
  mode = ModeName(Savemode);
  ShowText(GetEntity(), "Mode : " + mode + "  Continue : " + Savestage + "\nCoin : " + std::to_string(coin) +
                            "  Score : " + std::to_string(score));
}
