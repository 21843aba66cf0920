#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "platform/base/data_paths.h"
#include "platform/engine/engine.h"

namespace {

class Spinner : public mox::Behaviour {
 public:
  float angle = 0;
  void Update() override { angle += 90.0f * GetEngine().GetTime().deltaTime; }
};

void BM_BehaviourDispatch10kEntities(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / ("moxbench-frame-" + std::to_string(getpid()));
  {
    mox::EngineOptions options;
    options.gameData = mox::FindGameData();
    options.userData = dir;
    options.logToStderr = false;
    mox::Engine engine(options, [](mox::BehaviourRegistry& r) { r.Add<Spinner>("Spinner"); });
    for (int i = 0; i < 10000; ++i) engine.CreateEntity("E").Add<Spinner>();
    engine.RunFrame(1.0f / 60);
    for (auto _ : state) engine.RunFrame(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * 10000);
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_BehaviourDispatch10kEntities)->Unit(benchmark::kMicrosecond);

}  // namespace
