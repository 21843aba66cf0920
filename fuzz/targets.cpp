#include "fuzz/targets.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/game_behaviours.h"
#include "platform/data_paths.h"
#include "platform/engine.h"
#include "platform/engine_systems.h"
#include "platform/save_command.h"

namespace mox::fuzz {

namespace {

// One engine per process: building one per input would measure start-up, not the parsers.
class FuzzWorld {
 public:
  FuzzWorld() : dir_(std::filesystem::temp_directory_path() / ("moxfuzz-" + std::to_string(getpid()))) {
    EngineOptions options;
    options.gameData = FindGameData();
    options.userData = dir_;
    options.logToStderr = false;
    options.seeded = true;
    engine_ = std::make_unique<Engine>(options, RegisterGameBehaviours);
    InstallSystems(*engine_, SystemOptions{true});
  }
  ~FuzzWorld() {
    engine_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  Engine& engine() { return *engine_; }
  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<Engine> engine_;
};

FuzzWorld& World() {
  static FuzzWorld world;
  return world;
}

}  // namespace

void SceneLoader(const uint8_t* data, size_t size) {
  auto json = nlohmann::json::parse(data, data + size, nullptr, false);
  if (json.is_discarded()) return;
  Engine& engine = World().engine();
  if (engine.LoadSceneFromJson(json, "Fuzz")) engine.RunFrame(1.0f / 60);
}

void SaveImport(const uint8_t* data, size_t size) {
  const auto file = World().dir() / "import.json";
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
  std::ostringstream out;
  RunSaveCommand({"import", file.string()}, World().engine().Store(), out, World().engine().GetLog());
}

}  // namespace mox::fuzz
