#pragma once
// The game on a player folder of its own, talking to a moxquest-store, for the tests of the online course
// screens: runs frames until something holds and reads the store as another client would.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/scene_names.h"
#include "course/course_upload.h"
#include "game/game_behaviours.h"
#include "harness/test_game.h"
#include "platform/app/engine_systems.h"
#include "platform/base/data_paths.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/input/input_script.h"
#include "platform/online/online_store.h"
#include "platform/ui/ui_text.h"
#include "server/store_process.h"

namespace course_testing {

using mox::store::testing::TempDir;

// The game on its own player folder, talking to the server at URL.
struct Player {
  TempDir folder;
  std::unique_ptr<mox::Engine> engine;

  explicit Player(const std::string& url) {
    mox::EngineOptions options;
    options.gameData = mox::FindGameData();
    options.userData = folder.path();
    options.logToStderr = false;
    options.storeUrl = url;
    engine = std::make_unique<mox::Engine>(options, RegisterGameBehaviours);
    mox::InstallSystems(*engine, mox::SystemOptions{true});
    engine->Registry().ResetSharedState();
  }
  mox::SaveStore& store() { return engine->Store(); }
  // Plays the input script TEXT from now on.
  void Play(const std::string& text) {
    std::istringstream in(text);
    mox::DataErrors errors;
    auto script = mox::InputScript::Parse(in, "online course script", errors);
    ASSERT_TRUE(script);
    engine->System<mox::Input>()->Play(std::move(*script));
  }
  void RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine->RunFrame(1.0f / 60);
  }
  // What these players wait for comes from the store's workers: the bound is real time, not the game's.
  bool RunUntil(const std::function<bool()>& pred, double seconds = 30) {
    return mox::testing::RunUntilAnswered(*engine, pred,
                                          std::chrono::milliseconds(static_cast<int64_t>(seconds * 1000)));
  }
  std::string Text(const std::string& name) {
    mox::Entity* e = engine->Find(name);
    return e && e->ActiveInHierarchy() ? e->Component<mox::UiText>()->text : "";
  }
  // Saves RECORD and waits for the answer.
  void SaveNow(const mox::OnlineRecord& record) {
    bool done = false;
    engine->System<mox::OnlineStore>()->Save(record, [&](auto, auto error) {
      EXPECT_FALSE(error);
      done = true;
    });
    EXPECT_TRUE(RunUntil([&] { return done; }));
  }
  // The records QUERY finds, once the answer has come.
  std::vector<mox::OnlineRecord> FindNow(const mox::OnlineQuery& query) {
    std::vector<mox::OnlineRecord> found;
    bool done = false;
    engine->System<mox::OnlineStore>()->Find(query, [&](auto records, auto error) {
      EXPECT_FALSE(error);
      found = std::move(records);
      done = true;
    });
    EXPECT_TRUE(RunUntil([&] { return done; }));
    return found;
  }
  // The one course stored under CID, once it has SETTLED (the upload's save is not waited for).
  mox::OnlineRecord Course(const std::string& cid,
                           const std::function<bool(const mox::OnlineRecord&)>& settled) {
    std::vector<mox::OnlineRecord> found;
    EXPECT_TRUE(RunUntil([&] {
      found = FindNow(mox::OnlineQuery(CourseUpload::kClass).WhereEqualTo("CID", cid));
      return found.size() == 1 && settled(found.front());
    })) << "course "
        << cid;
    return found.empty() ? mox::OnlineRecord(CourseUpload::kClass) : found.front();
  }
  bool Upload() {
    if (!engine->LoadSceneNow(scenes::kCourseUpload)) return false;
    engine->RunFrame(1.0f / 60);
    engine->Find("Upload")->Get<CourseUpload>()->CourseUp();
    return RunUntil([&] { return engine->ActiveScene() == scenes::kCourseUploadFinish; });
  }
};

}  // namespace course_testing
