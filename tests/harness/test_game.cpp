#include "harness/test_game.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <random>

#include "game/game_behaviours.h"
#include "platform/app/engine_systems.h"
#include "platform/base/data_paths.h"

namespace mox::testing {

TempDir::TempDir() {
  std::random_device rd;
  // The process id and two random numbers keep test processes that run side by side out of each
  // other's folders.
  path_ = std::filesystem::temp_directory_path() /
          ("moxtest-" + std::to_string(getpid()) + "-" + std::to_string(rd()) + std::to_string(rd()));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  // Owner rights come back first, so a folder that a test made read-only can still be removed. The
  // error_code overloads keep the destructor from throwing.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                               ec);
  std::filesystem::remove_all(path_, ec);
}

void TempDir::Write(const std::string& relative, const std::string& text) const {
  auto file = path_ / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

void CopyGameData(const TempDir& dir, const std::vector<std::string>& names) {
  std::filesystem::copy(
      FindGameData(), dir.path(),
      std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  // Runs after the copy, so a scene the game does have is never replaced by an empty one.
  for (auto& name : names)
    if (!std::filesystem::exists(dir.path() / "scenes" / (name + ".json")))
      dir.Write("scenes/" + name + ".json", R"({"entities": []})");
}

TestGame::TestGame(TestGameOptions options, std::filesystem::path userData)
    : userData_(userData.empty() ? userDir_.path() : std::move(userData)) {
  EngineOptions eo;
  eo.gameData = options.gameData.empty() ? FindGameData() : options.gameData;
  eo.userData = userData_;
  eo.seed = 1234;
  eo.seeded = true;
  eo.waitForLoads = true;
  eo.logToStderr = false;
  auto registerAll = [&](BehaviourRegistry& r) {
    if (options.registerGame) RegisterGameBehaviours(r);
    if (options.registerExtra) options.registerExtra(r);
  };
  engine_ = std::make_unique<Engine>(eo, registerAll);
  InstallSystems(*engine_, SystemOptions{true});
  engine_->Registry().ResetSharedState();
  engine_->GetLog().StartCapture();
}

TestGame::~TestGame() = default;

bool TestGame::LoadSceneJson(const std::string& json, const std::string& name) {
  return engine_->LoadSceneFromJson(nlohmann::json::parse(json), name);
}

void TestGame::RunFrames(int frames, float frameSeconds) {
  for (int i = 0; i < frames; ++i) engine_->RunFrame(frameSeconds);
}

void TestGame::RunSeconds(double seconds, float frameSeconds) {
  // The 1e-9 absorbs rounding: a sum of frame times landing a hair below the target would
  // otherwise cost one more frame.
  const double end = engine_->GetTime().unscaledTime + seconds - 1e-9;
  while (engine_->GetTime().unscaledTime < end) engine_->RunFrame(frameSeconds);
}

bool TestGame::RunUntil(const std::function<bool()>& pred, double maxSeconds, float frameSeconds) {
  const double end = engine_->GetTime().unscaledTime + maxSeconds;
  // PRED is tested before the first frame and again after the last one, ahead of the time limit.
  while (!pred()) {
    if (engine_->GetTime().unscaledTime >= end) return false;
    engine_->RunFrame(frameSeconds);
  }
  return true;
}

Entity& TestGame::Find(const std::string& name) {
  Entity* e = engine_->Find(name);
  // ADD_FAILURE records the failure; the throw then leaves the test, as there is no entity to
  // return a reference to.
  if (!e) {
    ADD_FAILURE() << "no entity named " << name;
    throw std::runtime_error("no entity named " + name);
  }
  return *e;
}

bool RunUntilAnswered(Engine& engine, const std::function<bool()>& pred, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!pred()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    engine.RunFrame(1.0f / 60);
  }
  return true;
}

}  // namespace mox::testing
