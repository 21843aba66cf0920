#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "platform/app/engine_systems.h"
#include "platform/base/data_paths.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/render/draw_system.h"
#include "platform/render/sprite_library.h"
#include "platform/render/window.h"

namespace {

// One frame's draw list for the view over a full 300 x 40 course of block sprites: every renderer is
// tested against the view and the few hundred in it are sorted and submitted to SDL. With RASTERISE the
// software renderer's carrying out of the submitted copies into the game's 1280 x 720 offscreen surface
// is timed too (SDL batches them until the frame is presented; without RASTERISE that happens untimed).
void DrawCourse(benchmark::State& state, bool rasterise) {
  const auto dir = std::filesystem::temp_directory_path() / ("moxbench-draw-" + std::to_string(getpid()));
  {
    mox::EngineOptions options;
    options.gameData = mox::FindGameData();
    options.userData = dir;
    options.logToStderr = false;
    mox::Engine engine(options, [](mox::BehaviourRegistry&) {});
    mox::InstallSystems(engine, mox::SystemOptions{true});
    auto& draw = *engine.System<mox::DrawSystem>();
    const auto ground = engine.System<mox::SpriteLibrary>()->Find("Block:ground");
    const auto brick = engine.System<mox::SpriteLibrary>()->Find("Block:brick");
    if (!ground || !brick) {
      state.SkipWithError("the game's data has no Block sprites");
      return;
    }
    for (int x = 0; x < 300; ++x)
      for (int y = 0; y < 40; ++y) {
        mox::Entity& e = engine.CreateEntity("Block");
        e.SetPosition({float(x), float(y)});
        draw.AddSpriteRenderer(e).SetSprite((x + y) % 7 ? *ground : *brick);
      }
    mox::Entity& camera = engine.CreateEntity("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<mox::Camera>();
    camera.SetPosition({150, 20});
    engine.RunFrame(1.0f / 60);
    SDL_Renderer* renderer = engine.System<mox::Window>()->Device()->Renderer();
    for (auto _ : state) {
      draw.DrawWorld();
      if (rasterise) {
        SDL_RenderFlush(renderer);
      } else {
        state.PauseTiming();
        SDL_RenderFlush(renderer);
        state.ResumeTiming();
      }
    }
    state.counters["drawn"] = draw.DrawnLastFrame();
    state.counters["renderers"] = 300 * 40;
  }
  std::filesystem::remove_all(dir);
}
void BM_DrawCourse(benchmark::State& state) {
  DrawCourse(state, false);
}
BENCHMARK(BM_DrawCourse)->Unit(benchmark::kMicrosecond);

void BM_DrawCourseRasterised(benchmark::State& state) {
  DrawCourse(state, true);
}
BENCHMARK(BM_DrawCourseRasterised)->Unit(benchmark::kMicrosecond);

}  // namespace
