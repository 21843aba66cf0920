#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/base/log.h"
#include "platform/save/save_store.h"

namespace {

// The writes the game makes every frame and every second: the continue point (a short scene name) and a
// handful of counters. One iteration is one write, so the time per iteration is the cost of a write.
void BM_SaveStoreWrite(benchmark::State& state) {
  std::string dir = (std::filesystem::temp_directory_path() / "moxquest-bench-XXXXXX").string();
  if (!mkdtemp(dir.data())) {
    state.SkipWithError("cannot create a temporary folder");
    return;
  }
  {
    mox::Log log;
    log.SetStderr(false);
    mox::SaveStore store(dir, log);
    const std::string scene_key = "SCENE";
    const std::array<std::string, 3> scenes = {"L11", "L12", "L23"};
    const std::array<std::string, 5> counters = {"Score", "Coin", "Time", "Life", "Clear"};
    uint64_t n = 0;
    for (auto _ : state) {
      // Every write changes its key's value, so none is skipped as a repeat.
      const uint64_t slot = n % 6;
      if (slot == 0)
        store.SetString(scene_key, scenes[(n / 6) % scenes.size()]);
      else
        store.SetInt(counters[slot - 1], static_cast<int32_t>(n));
      ++n;
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveStoreWrite);

}  // namespace
