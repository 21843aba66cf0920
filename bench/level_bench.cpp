#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "game/game_behaviours.h"
#include "platform/app/engine_systems.h"
#include "platform/base/data_error.h"
#include "platform/base/data_paths.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/input/input_script.h"

namespace {

// One frame of the heaviest Meadow section (the second act: the longest map, the most coins, walkers and
// ledges) with exactly one physics step in it, the character dashing right under the camera follow over
// its walkers, blocks and parallax layers. The character and camera go back to the start every few
// seconds, so that it always runs through the section rather than standing at a wall or in a pit.
void BM_LevelFrame(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / ("moxbench-level-" + std::to_string(getpid()));
  {
    mox::EngineOptions options;
    options.gameData = mox::FindGameData();
    options.userData = dir;
    options.logToStderr = false;
    mox::Engine engine(options, RegisterGameBehaviours);
    mox::InstallSystems(engine, mox::SystemOptions{true});
    if (!engine.LoadSceneNow("L18")) {
      state.SkipWithError("the second act does not load");
      return;
    }
    std::istringstream text("0 axis Horizontal 1\n0 press Dash\n");
    mox::DataErrors errors;
    engine.System<mox::Input>()->Play(*mox::InputScript::Parse(text, "bench", errors));
    mox::Entity* mox = engine.Find("Mox");
    mox::Entity* camera = engine.Find("Main Camera");
    const mox::Vec2 start = mox->Position();
    const mox::Vec2 cameraStart = camera->Position();
    for (int i = 0; i < 30; ++i) engine.RunFrame(0.02f);
    int frames = 0;
    for (auto _ : state) {
      engine.RunFrame(0.02f);
      if (++frames == 100) {
        state.PauseTiming();
        frames = 0;
        mox->SetPosition(start);
        camera->SetPosition(cameraStart);
        state.ResumeTiming();
      }
    }
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
