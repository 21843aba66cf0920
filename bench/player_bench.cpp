#include <benchmark/benchmark.h>

#include <sstream>

#include "bench/bench_game.h"
#include "platform/base/data_error.h"
#include "platform/input/input.h"
#include "platform/input/input_script.h"

namespace {

// One frame of the practice course with exactly one physics step in it, the character running right
// under the camera follow: input, the character's frame and step, the world step, the parallax layers,
// visibility and drawing. The run is put back to the course's start every few seconds of game time, so
// that it is always running over ground rather than pressing against the far wall.
void BM_PlayerFrame(benchmark::State& state) {
  BenchGame game("player");
  mox::Engine& engine = game.engine();
  {
    if (!engine.LoadSceneNow("L1000")) {
      state.SkipWithError("the practice course does not load");
      return;
    }
    std::istringstream text("0 axis Horizontal 1\n");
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
      if (++frames == 200) {
        state.PauseTiming();
        frames = 0;
        mox->SetPosition(start);
        camera->SetPosition(cameraStart);
        state.ResumeTiming();
      }
    }
  }
}
BENCHMARK(BM_PlayerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
