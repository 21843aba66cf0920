#pragma once
// An endless stage played by the input script beside the tests until the character is lost, and the
// player's online record read back, for the tests that hold the local and the online best together.
#include <fstream>
#include <functional>
#include <string>

#include "endless/ranking_save.h"
#include "harness/test_game.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/input/input_script.h"
#include "platform/online/online_store.h"
#include "player/player.h"

namespace endless_testing {

inline bool RunUntil(mox::Engine& engine, const std::function<bool()>& pred, double maxSeconds) {
  const double end = engine.GetTime().unscaledTime + maxSeconds;
  while (!pred()) {
    if (engine.GetTime().unscaledTime >= end) return false;
    engine.RunFrame(1.0f / 60);
  }
  return true;
}

// Loads SCENE, plays the script and runs until the result panel shows; false if it never does.
inline bool RunUntilLost(mox::Engine& engine, const std::string& scene) {
  if (!engine.LoadSceneNow(scene)) return false;
  std::ifstream file(std::string(MOX_SOURCE_DATA_DIR) + "/../tests/endless/endless_a_run.script");
  mox::DataErrors errors;
  auto script = mox::InputScript::Parse(file, "endless_a_run.script", errors);
  if (!script) return false;
  engine.System<mox::Input>()->Play(*script);
  const Player& mox = *engine.Find("Mox")->Get<Player>();
  return RunUntil(
      engine, [&] { return mox.EndlessResult.Get()->ActiveInHierarchy(); }, 120);
}

// FIELD of the record with user ID ID once the store has one (it is sent as the panel opens); -1 if none
// comes within half a minute.
inline float OnlineBest(mox::Engine& engine, const std::string& id, const std::string& field) {
  float best = -1;
  mox::testing::RunUntilAnswered(engine, [&] {
    bool done = false;
    engine.System<mox::OnlineStore>()->Find(
        mox::OnlineQuery(RankingSave::kClass).WhereEqualTo("ID", id), [&](auto records, auto) {
          if (!records.empty()) best = static_cast<float>(records.front().Get(field).ToDouble());
          done = true;
        });
    mox::testing::RunUntilAnswered(engine, [&] { return done; });
    return best >= 0;
  });
  return best;
}

}  // namespace endless_testing
