#include "score/hi_score_script.h"

#include <array>

#include "core/call_stage1_script.h"
#include "core/save_keys.h"
#include "core/scene_names.h"
#include "platform/engine/engine.h"
#include "score/score_script.h"

namespace {

// Indexed by mode number, so the order must stay easy 0, normal 1, hard 2, chaos 3; HiscoreWrite
// relies on it too.
const std::array<HiScoreScript::Best, 4> kBests{{
    {&HiScoreScript::easyhigh, save_keys::kEasyHigh, save_keys::kEasyHighDefault},
    {&HiScoreScript::normalhigh, save_keys::kNormalHigh, save_keys::kNormalHighDefault},
    {&HiScoreScript::hardhigh, save_keys::kHardHigh, save_keys::kHardHighDefault},
    {&HiScoreScript::chaoshigh, save_keys::kChaosHigh, save_keys::kChaosHighDefault},
}};

}  // namespace

void HiScoreScript::ResetShared() {
  for (const Best& b : kBests) *b.field = b.startingValue;
}

const HiScoreScript::Best* HiScoreScript::BestOf(int mode) {
  return mode >= 0 && mode < static_cast<int>(kBests.size()) ? &kBests[mode] : nullptr;
}

void HiScoreScript::Start() {
  GetEngine().DontDestroyOnLoad(GetEntity());
  // A missing key leaves the field at its present value.
  for (const Best& b : kBests) *b.field = GetEngine().Store().GetInt(b.key, *b.field);
}

void HiScoreScript::Update() {
  auto& store = GetEngine().Store();
  Level = store.GetInt(save_keys::kLevel, CallStage1Script::level);
  const std::string& scene = GetEngine().ActiveScene();
  if (scene == scenes::kTitle || scene == scenes::kTitleModeSelect || scene == scenes::kLevel1 ||
      scene == scenes::kDebugTitle) {
    for (const Best& b : kBests) *b.field = store.GetInt(b.key, b.startingValue);
    return;
  }
  const Best* best = BestOf(Level);
  if (!best) return;
  if (ScoreScript::score >= *best->field) {
    *best->field = ScoreScript::score;
    store.SetInt(best->key, ScoreScript::score);
  }
}
