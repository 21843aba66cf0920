// The heaviest play scene of the game's data (the one with the most entities once loaded), with the
// character running right. BM_LevelFrame times one whole frame with one physics step: input, behaviours,
// the world step with its contacts, visibility, animation and the draw submission. The software
// rasteriser, which the real game leaves to the graphics card, is made to cost next to nothing: the world
// is drawn straight into a tiny window instead of into its picture at the world's pixel grid (the game's
// data with "pixelsPerUnit" 0). BM_RasteriseFrame times what the headless software path then does for that
// scene's frame at 1280 × 720 as the game draws it: the draw submission and the rasterising into the
// offscreen picture. Both report the process's resident memory with the scene loaded.
#include <benchmark/benchmark.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>

#include "bench/bench_game.h"
#include "platform/base/data_error.h"
#include "platform/base/data_paths.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/input/input_script.h"
#include "platform/render/draw_system.h"

namespace {

// A line of /proc/self/status in MiB ("VmRSS", "VmHWM"); 0 where it cannot be read.
double StatusMiB(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) / 1024.0;
  return 0;
}

// Play scenes: the levels' acts, the arenas, the endless stages and the test rooms.
bool PlayScene(const std::string& name) {
  return (name.size() > 1 && name[0] == 'L' && std::isdigit(static_cast<unsigned char>(name[1]))) ||
         name.rfind("Endless", 0) == 0 || name == "Laaa" || name == "debugmake";
}

struct Heaviest {
  std::string scene;
  size_t entities = 0;
};

Heaviest FindHeaviest(mox::Engine& engine) {
  Heaviest best;
  for (const auto& file : std::filesystem::directory_iterator(engine.Options().gameData / "scenes")) {
    const std::string name = file.path().stem().string();
    if (!PlayScene(name) || !engine.LoadSceneNow(name)) continue;
    const size_t n = engine.AllEntities().size();
    if (n > best.entities) best = {name, n};
  }
  return best;
}

// The game's data with the world drawn straight onto the screen: every folder and file linked, the
// project settings rewritten. Removed with the object.
class DirectDrawData {
 public:
  DirectDrawData()
      : dir_(std::filesystem::temp_directory_path() / ("moxbench-data-" + std::to_string(getpid()))) {
    const std::filesystem::path data = mox::FindGameData();
    std::filesystem::create_directories(dir_);
    for (const auto& entry : std::filesystem::directory_iterator(data))
      if (entry.path().filename() != "project.json")
        std::filesystem::create_symlink(entry.path(), dir_ / entry.path().filename());
    nlohmann::json project = nlohmann::json::parse(std::ifstream(data / "project.json"));
    project["display"]["pixelsPerUnit"] = 0;
    std::ofstream(dir_ / "project.json") << project.dump();
  }
  ~DirectDrawData() { std::filesystem::remove_all(dir_); }
  DirectDrawData(const DirectDrawData&) = delete;
  DirectDrawData& operator=(const DirectDrawData&) = delete;
  const std::filesystem::path& path() const { return dir_; }

 private:
  std::filesystem::path dir_;
};

void RunScene(benchmark::State& state, int width, int height, bool rasteriseOnly) {
  {
    std::optional<DirectDrawData> direct;
    if (!rasteriseOnly) direct.emplace();
    BenchGame game("level", mox::SystemOptions{true, width, height}, direct ? direct->path() : "");
    mox::Engine& engine = game.engine();
    const Heaviest heaviest = FindHeaviest(engine);
    if (heaviest.scene.empty() || !engine.LoadSceneNow(heaviest.scene)) {
      state.SkipWithError("no play scene loads");
      return;
    }
    auto runRight = [&] {
      std::istringstream text("0 axis Horizontal 1\n");
      mox::DataErrors errors;
      engine.System<mox::Input>()->Play(*mox::InputScript::Parse(text, "bench", errors));
    };
    runRight();
    for (int i = 0; i < 30; ++i) engine.RunFrame(0.02f);
    auto& draw = *engine.System<mox::DrawSystem>();
    int frames = 0;
    for (auto _ : state) {
      if (rasteriseOnly) {
        draw.Render();
        draw.AfterGui();
        continue;
      }
      engine.RunFrame(0.02f);
      // Back to the start every few seconds, so that the run stays on the course.
      if (++frames == 200) {
        state.PauseTiming();
        frames = 0;
        engine.LoadSceneNow(heaviest.scene);
        runRight();
        state.ResumeTiming();
      }
    }
    state.SetLabel(heaviest.scene);
    state.counters["entities"] = double(heaviest.entities);
    state.counters["rss_MiB"] = StatusMiB("VmRSS");
  }
}

void BM_LevelFrame(benchmark::State& state) {
  RunScene(state, 128, 72, false);
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond);

void BM_RasteriseFrame(benchmark::State& state) {
  RunScene(state, 1280, 720, true);
}
BENCHMARK(BM_RasteriseFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
