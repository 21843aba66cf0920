#include <benchmark/benchmark.h>

#include "bench/bench_game.h"
#include "core/save_keys.h"
#include "course/course_string.h"

namespace {

// Slot 1 holding a course of CELL everywhere but the background.
void FillSlot(mox::Engine& engine, char cell) {
  std::string full(course::kFullLength, cell);
  full.back() = '0';
  engine.Store().SetInt(save_keys::kMakeData, 1);
  engine.Store().SetString(save_keys::Make(1), full);
}

// A course of 12,000 cells of CELL, from its string in the store to a playable scene: the play scene
// loaded, every cell's block placed and the merged ground collision built by the first physics step.
void LoadCourse(benchmark::State& state, const char* name, char cell) {
  BenchGame game(name);
  mox::Engine& engine = game.engine();
  FillSlot(engine, cell);
  for (auto _ : state) {
    if (!engine.LoadSceneNow("CourseMakePlay")) {
      state.SkipWithError("the course play scene does not load");
      return;
    }
    engine.RunFrame(0.02f);
  }
  state.SetItemsProcessed(state.iterations() * course::kWidth * course::kCourseRows);
}

// Ground everywhere.
void BM_LoadFullCourse(benchmark::State& state) {
  LoadCourse(state, "course", '1');
}
BENCHMARK(BM_LoadFullCourse)->Unit(benchmark::kMillisecond);

// Coins everywhere: every cell an entity with its behaviour and trigger.
void BM_LoadCoinCourse(benchmark::State& state) {
  LoadCourse(state, "coins", '5');
}
BENCHMARK(BM_LoadCoinCourse)->Unit(benchmark::kMillisecond);

// A frame of the full ground course once it is loaded: how much of the load is the first frame's drawing.
void BM_FullCourseFrame(benchmark::State& state) {
  BenchGame game("course-frame");
  mox::Engine& engine = game.engine();
  FillSlot(engine, '1');
  if (!engine.LoadSceneNow("CourseMakePlay")) {
    state.SkipWithError("the course play scene does not load");
    return;
  }
  engine.RunFrame(0.02f);
  for (auto _ : state) engine.RunFrame(0.02f);
}
BENCHMARK(BM_FullCourseFrame)->Unit(benchmark::kMillisecond);

}  // namespace
