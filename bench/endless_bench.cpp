#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "game/game_behaviours.h"
#include "platform/app/engine_systems.h"
#include "platform/base/data_paths.h"
#include "platform/engine/engine.h"

namespace {

// One frame of a generated meadow run with exactly one physics step in it, the camera advancing at the
// character's dash speed: the manager's distance and labels, segments laid ahead and removed behind, the
// world step, visibility and drawing. The character is taken out so that nothing but the run moves the
// camera; the run goes on for as long as the benchmark wants frames (ten minutes are 30 000 of them).
void BM_EndlessFrame(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / ("moxbench-endless-" + std::to_string(getpid()));
  {
    mox::EngineOptions options;
    options.gameData = mox::FindGameData();
    options.userData = dir;
    options.logToStderr = false;
    mox::Engine engine(options, RegisterGameBehaviours);
    mox::InstallSystems(engine, mox::SystemOptions{true});
    if (!engine.LoadSceneNow("EndlessA")) {
      state.SkipWithError("the meadow's endless stage does not load");
      return;
    }
    engine.Destroy(*engine.Find("Mox"));
    mox::Entity* camera = engine.Find("Main Camera");
    constexpr float kStep = 0.02f;
    constexpr float kDashSpeed = 7.8f;
    for (auto _ : state) {
      camera->SetPosition(camera->Position() + mox::Vec2{kDashSpeed * kStep, 0});
      engine.RunFrame(kStep);
    }
    state.counters["entities"] = static_cast<double>(engine.AllEntities().size());
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_EndlessFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EndlessFrame)
    ->Name("BM_EndlessFrame/tenMinutes")
    ->Iterations(30000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
