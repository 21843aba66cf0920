#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/base/log.h"
#include "platform/save/save_store.h"

namespace {

// A store on a fresh temporary folder, removed with it; no store when the folder cannot be made.
class BenchStore {
 public:
  BenchStore() : dir_((std::filesystem::temp_directory_path() / "moxquest-bench-XXXXXX").string()) {
    log_.SetStderr(false);
    if (mkdtemp(dir_.data())) store_ = std::make_unique<mox::SaveStore>(dir_, log_);
  }
  ~BenchStore() {
    if (!store_) return;
    store_.reset();
    std::filesystem::remove_all(dir_);
  }
  BenchStore(const BenchStore&) = delete;
  BenchStore& operator=(const BenchStore&) = delete;
  mox::SaveStore* get() { return store_.get(); }

 private:
  std::string dir_;
  mox::Log log_;
  std::unique_ptr<mox::SaveStore> store_;
};

// The writes the game makes every frame and every second: the continue point (a short scene name) and a
// handful of counters. One iteration is one write, so the time per iteration is the cost of a write.
void BM_SaveStoreWrite(benchmark::State& state) {
  BenchStore bench;
  mox::SaveStore* store = bench.get();
  if (!store) {
    state.SkipWithError("cannot create a temporary folder");
    return;
  }
  const std::string scene_key = "SCENE";
  const std::array<std::string, 3> scenes = {"L11", "L12", "L23"};
  const std::array<std::string, 5> counters = {"Score", "Coin", "Time", "Life", "Clear"};
  uint64_t n = 0;
  for (auto _ : state) {
    // Every write changes its key's value, so none is skipped as a repeat.
    const uint64_t slot = n % 6;
    if (slot == 0)
      store->SetString(scene_key, scenes[(n / 6) % scenes.size()]);
    else
      store->SetInt(counters[slot - 1], static_cast<int32_t>(n));
    ++n;
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_SaveStoreWrite);

// A write made durable: the checkpoint at a level's end, one changed key and Save(), which returns once the
// commit is on the disk (a full sync of the log). One iteration is one such save.
void BM_SaveStoreDurableWrite(benchmark::State& state) {
  BenchStore bench;
  mox::SaveStore* store = bench.get();
  if (!store) {
    state.SkipWithError("cannot create a temporary folder");
    return;
  }
  int32_t n = 0;
  for (auto _ : state) {
    store->SetInt("Clear", ++n);
    if (!store->Save()) {
      state.SkipWithError("the save did not reach the disk");
      break;
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_SaveStoreDurableWrite)->Unit(benchmark::kMicrosecond);

}  // namespace
