// Every endless stage played by a script until the character is lost, with the records on a real
// moxquest-store: the stage's best in the save store and the player's online record agree.
#include <gtest/gtest.h>

#include "core/save_keys.h"
#include "core/scene_names.h"
#include "endless/endless_manager_script.h"
#include "game/game_behaviours.h"
#include "platform/app/engine_systems.h"
#include "platform/base/data_paths.h"
#include "platform/save/save_store.h"
#include "scripted_run.h"
#include "server/store_process.h"

namespace {

TEST(EndlessOnStoreServer, EachStagesScriptedRunSendsTheBestItStores) {
  mox::store::testing::TempDir dir;
  mox::store::testing::StoreProcess server((dir.path() / "store.db").string());
  const char* fields[] = {"ScoreA", "ScoreB", "ScoreC", "ScoreD", "ScoreE"};
  for (int stage = 1; stage <= 5; ++stage) {
    SCOPED_TRACE(scenes::kEndlessStages[stage - 1]);
    mox::store::testing::TempDir player;
    mox::EngineOptions options;
    options.gameData = mox::FindGameData();
    options.userData = player.path();
    options.seed = 1234;
    options.seeded = true;
    options.logToStderr = false;
    options.storeUrl = "http://127.0.0.1:" + std::to_string(server.port());
    mox::Engine engine(options, RegisterGameBehaviours);
    mox::InstallSystems(engine, mox::SystemOptions{true});
    engine.Registry().ResetSharedState();
    const std::string id = "runner" + std::to_string(stage);
    engine.Store().SetString(save_keys::kId, id);
    ASSERT_TRUE(endless_testing::RunUntilLost(engine, scenes::kEndlessStages[stage - 1]));
    const float best = engine.Store().GetFloat(save_keys::Endless(stage), -1);
    EXPECT_FLOAT_EQ(best, EndlessManagerScript::到達距離);
    EXPECT_GT(best, 0);
    EXPECT_FLOAT_EQ(endless_testing::OnlineBest(engine, id, fields[stage - 1]), best);
  }
}

}  // namespace
