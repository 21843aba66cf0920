#pragma once
// The game as the benchmarks run it: headless, with every behaviour and system, on a player folder of its
// own that goes with it.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/game_behaviours.h"
#include "platform/app/engine_systems.h"
#include "platform/base/data_paths.h"
#include "platform/engine/engine.h"

class BenchGame {
 public:
  // GAME_DATA empty: the game's own data/.
  explicit BenchGame(const std::string& name, mox::SystemOptions systems = mox::SystemOptions{true},
                     const std::filesystem::path& gameData = {})
      : dir_(std::filesystem::temp_directory_path() / ("moxbench-" + name + "-" + std::to_string(getpid()))) {
    mox::EngineOptions options;
    options.gameData = gameData.empty() ? mox::FindGameData() : gameData;
    options.userData = dir_;
    options.logToStderr = false;
    engine_ = std::make_unique<mox::Engine>(options, RegisterGameBehaviours);
    mox::InstallSystems(*engine_, systems);
  }
  ~BenchGame() {
    engine_.reset();
    std::filesystem::remove_all(dir_);
  }
  BenchGame(const BenchGame&) = delete;
  BenchGame& operator=(const BenchGame&) = delete;
  mox::Engine& engine() { return *engine_; }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<mox::Engine> engine_;
};
