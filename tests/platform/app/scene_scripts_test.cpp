// Input scripts started by scene: a listing that cannot be played is refused whole, and a listed scene's
// script starts as the scene opens, from a person who has let go of what the last script held.
#include "platform/app/scene_scripts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "harness/test_game.h"
#include "platform/input/input.h"

namespace mox {
namespace {

using testing::TempDir;
using testing::TestGame;

std::string AllText(const DataErrors& errors) {
  std::string out;
  for (const auto& e : errors) out += e.Text() + "\n";
  return out;
}

TEST(SceneScripts, ABadLineOrAScriptThatCannotBePlayedRefusesTheWholeListingNamingIt) {
  TempDir dir;
  dir.Write("good.script", "0 press Jump\n");
  dir.Write("broken.script", "0 jump\n");
  struct Case {
    std::string listing;
    std::string message;
  };
  const Case cases[] = {
      {"# a comment\nA good.script\nB\n", "line 3: expected SCENE SCRIPT"},
      {"A good.script later\n", "line 1: expected SCENE SCRIPT"},
      {"A good.script\nA good.script\n", "line 2: the scene \"A\" is listed twice"},
      {"A missing.script\n", "missing.script"},
      {"A broken.script\n", "broken.script: line 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.listing);
    dir.Write("listing.txt", c.listing);
    DataErrors errors;
    EXPECT_FALSE(SceneScripts::Load(dir.path() / "listing.txt", errors));
    EXPECT_NE(AllText(errors).find(c.message), std::string::npos) << AllText(errors);
  }
  DataErrors errors;
  EXPECT_FALSE(SceneScripts::Load(dir.path() / "no_listing.txt", errors));
  EXPECT_FALSE(errors.empty());
}

TEST(SceneScripts, AListedScenesScriptStartsAsItOpensWithWhatTheLastOneHeldLetGo) {
  TempDir dir;
  dir.Write("a.script", "0 press Jump\n0 axis Horizontal 1\n");
  dir.Write("b.script", "0.5 press Attack\n");
  dir.Write("listing.txt", "A a.script\nB b.script\n");
  DataErrors errors;
  auto scripts = SceneScripts::Load(dir.path() / "listing.txt", errors);
  ASSERT_TRUE(scripts) << AllText(errors);
  TestGame game;
  auto& engine = game.engine();
  const Input& input = *engine.System<Input>();
  auto open = [&](const std::string& scene) {
    ASSERT_TRUE(game.LoadSceneJson(R"({"entities": []})", scene));
    scripts->AfterFrame(engine);
  };
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      engine.RunFrame(1.0f / 60.0f);
      scripts->AfterFrame(engine);
    }
  };
  open("A");
  frames(1);
  EXPECT_TRUE(input.GetButton("Jump"));
  EXPECT_EQ(input.GetAxisRaw("Horizontal"), 1);

  open("B");
  frames(1);
  EXPECT_FALSE(input.GetButton("Jump")) << "what A's script held is let go";
  EXPECT_EQ(input.GetAxisRaw("Horizontal"), 0);
  frames(28);
  EXPECT_FALSE(input.GetButton("Attack")) << "B's times count from the moment B opened";
  frames(2);
  EXPECT_TRUE(input.GetButton("Attack"));

  open("C");
  frames(1);
  EXPECT_TRUE(input.GetButton("Attack")) << "a scene without a script keeps what plays";
  open("A");
  frames(1);
  EXPECT_FALSE(input.GetButton("Attack"));
  EXPECT_TRUE(input.GetButton("Jump")) << "a scene opened again starts its script again";
}

TEST(SceneScripts, TheGameStartsTheFirstScenesScriptAndRefusesABadListingBeforeItStarts) {
  TempDir dir;
  dir.Write("quit.script", "0.2 quit\n");
  dir.Write("good.txt", "LOADING quit.script\n");
  dir.Write("bad.txt", "LOADING quit.script\nTitle\n");
  auto run = [&](const std::string& listing) {
    const std::string command = std::string(MOXQUEST_BINARY) + " --headless --max-seconds 30 " +
                                "--exit-on-scene Nowhere --scene-scripts '" +
                                (dir.path() / listing).string() + "' --data-dir '" +
                                (dir.path() / "user").string() + "' 2>/dev/null";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  EXPECT_EQ(run("bad.txt"), 2);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "user" / "moxquest.log")) << "nothing started";
  EXPECT_EQ(run("good.txt"), 0) << "the first scene's script quits long before the 30 seconds";
}

}  // namespace
}  // namespace mox
