#pragma once
// Boots the engine headless on a fresh temporary player folder with every shared field reset, so each
// test starts clean. Scenes come from the game's data, from another data folder, or from inline JSON.
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/engine.h"

namespace mox::testing {

struct TestGameOptions {
  std::filesystem::path gameData;  // empty: the game's own data/
  std::function<void(BehaviourRegistry&)> registerExtra;
  bool registerGame = true;
};

// A temporary folder removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  void Write(const std::string& relative, const std::string& text) const;

 private:
  std::filesystem::path path_;
};

// A copy of the game's data folder in DIR, plus an empty scene for each name in NAMES that the game does
// not have yet, so that behaviours that load scenes by name can be followed.
void CopyGameData(const TempDir& dir, const std::vector<std::string>& names = {});

class TestGame {
 public:
  // USER_DATA empty: a fresh temporary folder, removed with the game.
  explicit TestGame(TestGameOptions options = {}, std::filesystem::path userData = {});
  // The game's behaviours on another data folder.
  explicit TestGame(const std::filesystem::path& gameData) : TestGame(TestGameOptions{gameData, {}, true}) {}
  ~TestGame();

  Engine& engine() { return *engine_; }
  Log& log() { return engine_->GetLog(); }
  SaveStore& store() { return engine_->Store(); }
  const std::filesystem::path& userData() const { return userData_; }

  bool LoadScene(const std::string& name) { return engine_->LoadSceneNow(name); }
  bool LoadSceneJson(const std::string& json, const std::string& name = "Test");
  void RunFrames(int frames, float frameSeconds = 1.0f / 60.0f);
  void RunSeconds(double seconds, float frameSeconds = 1.0f / 60.0f);
  // Runs frames until PRED holds; false if MAX_SECONDS of unscaled time pass first.
  bool RunUntil(const std::function<bool()>& pred, double maxSeconds, float frameSeconds = 1.0f / 60.0f);
  Entity& Find(const std::string& name);

 private:
  TempDir userDir_;
  std::filesystem::path userData_;
  std::unique_ptr<Engine> engine_;
};

// Runs ENGINE's frames of 1/60 s until PRED holds; false if LIMIT of real time passes first. For answers
// that come from worker threads (the online store), whose speed does not follow the game's clock: a
// loaded machine may take longer than any number of game seconds.
bool RunUntilAnswered(Engine& engine, const std::function<bool()>& pred,
                      std::chrono::milliseconds limit = std::chrono::seconds(30));

}  // namespace mox::testing
