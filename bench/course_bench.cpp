#include <benchmark/benchmark.h>

#include "bench/bench_game.h"
#include "core/save_keys.h"
#include "course/course_string.h"

namespace {

// A course of 12,000 ground cells, from its string in the store to a playable scene: the play scene loaded,
// every cell's block spawned and the merged ground collision built by the first physics step.
void BM_LoadFullCourse(benchmark::State& state) {
  BenchGame game("course");
  mox::Engine& engine = game.engine();
  std::string full(course::kFullLength, '1');
  full.back() = '0';
  engine.Store().SetInt(save_keys::kMakeData, 1);
  engine.Store().SetString(save_keys::Make(1), full);
  for (auto _ : state) {
    if (!engine.LoadSceneNow("CourseMakePlay")) {
      state.SkipWithError("the course play scene does not load");
      return;
    }
    engine.RunFrame(0.02f);
  }
  state.SetItemsProcessed(state.iterations() * course::kWidth * course::kCourseRows);
}
BENCHMARK(BM_LoadFullCourse)->Unit(benchmark::kMillisecond);

}  // namespace
