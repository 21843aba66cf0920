#include "score/score_script.h"

#include "core/call_stage1_script.h"
#include "core/save_keys.h"
#include "core/scene_names.h"
#include "core/text_display.h"
#include "platform/engine/engine.h"

namespace {

// Scores wrap on overflow like the 32-bit counters they are, instead of being undefined.
int WrappingAdd(int a, int b) {
  return static_cast<int>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// Each addition starts this many coroutines, and each of them steps the display.
constexpr int kCountUpCopies = 3;

}  // namespace

void ScoreScript::ResetShared() {
  score = 0;
  upscore = 0;
}

void ScoreScript::Start() {
  auto& store = GetEngine().Store();
  score = store.GetInt(save_keys::kScore, 0);
  oldscore = score;
  ShowText(GetEntity(), std::to_string(score));
  const std::string& scene = GetEngine().ActiveScene();
  if (scene == scenes::kTitle || scene == scenes::kNoContinuePoint) {
    score = 0;
    store.SetInt(save_keys::kScore, 0);
    ShowText(GetEntity(), "0");
  }
}

void ScoreScript::Update() {
  auto& store = GetEngine().Store();
  const std::string& scene = GetEngine().ActiveScene();
  if (scene == scenes::kTitle) {
    score = 0;
    store.SetInt(save_keys::kScore, 0);
    ShowText(GetEntity(), "0");
  }
  // These scenes end the run: the zero is saved and the score entity removed.
  if (scene == scenes::kGameover || scene == scenes::kScoreClear1 || scene == scenes::kScoreClear2 ||
      scene.empty()) {
    score = 0;
    store.SetInt(save_keys::kScore, 0);
    store.Save();
    GetEngine().Destroy(GetEntity());
  }
}

void ScoreScript::ScoreUp(int p) {
  AddPoints(p, true);
}

void ScoreScript::ScoreUpNotUI(int p) {
  AddPoints(p, false);
}

void ScoreScript::AddPoints(int p, bool showGain) {
  auto& store = GetEngine().Store();
  const int m = store.GetInt(save_keys::kLevel, 0);
  if (m <= 0) {
    if (showGain) upscore = p;
    score = WrappingAdd(store.GetInt(save_keys::kScore, score), p);
  } else {
    const int mode = store.GetInt(save_keys::kLevel, CallStage1Script::level);
    // 100 points in mode 2 give 100 * 2 * 5 = 1000, and scoreupper becomes 20. The product is
    // formed in 64 bits before it is cut to int.
    const int gain = static_cast<int>(static_cast<int64_t>(p) * mode * 5);
    if (showGain) upscore = gain;
    score = WrappingAdd(store.GetInt(save_keys::kScore, score), gain);
    scoreupper = mode * 10;
  }
  store.SetInt(save_keys::kScore, score);
  // Float arithmetic on purpose: a gain that leaves no gap gives an infinite wait and the count-up ends.
  time = (1.0f / static_cast<float>(WrappingAdd(score, -oldscore))) / 100.0f;
  // The test looks at the points passed in, not the multiplied gain. A gap of 1000 gives a wait of
  // 0.00001 seconds before this division.
  if (p > 10000) time = time / (showGain ? 1000.0f : 100.0f);
  for (int i = 0; i < kCountUpCopies; ++i) StartCoroutine(Scoreupping());
}

mox::Task ScoreScript::Scoreupping() {
  // Tested again after each wait, so points added meanwhile extend a count that is still running.
  while (oldscore < score) {
    oldscore = WrappingAdd(oldscore, scoreupper);
    co_await mox::WaitSeconds(time);
    ShowText(GetEntity(), std::to_string(oldscore));
  }
}
