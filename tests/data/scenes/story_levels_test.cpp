// The story scenes of levels 2 to 5: every exit names a scene that exists, every section plays without an
// error on the gentlest and the hardest mode, and the route choice of level 2 leads where its doors say and
// records the route taken.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "core/call_stage1_script.h"
#include "core/save_keys.h"
#include "data/scenes/story_sections.h"
#include "harness/colour_contrast.h"
#include "harness/test_game.h"
#include "platform/input/input.h"
#include "platform/input/input_script.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "player/player.h"
#include "stage/orb_script.h"

namespace {

using mox::testing::TestGame;
namespace fs = std::filesystem;

const fs::path kScenes = fs::path(MOX_SOURCE_DATA_DIR) / "scenes";

// Built beside these scenes: the exits only name them.
const std::set<std::string> kArenas{"L27", "L39", "L444", "L51"};

const char* const kSections[] = {"L21",  "L22",  "L23",  "L24", "L25",  "L26",  "L29",  "L210",
                                 "L211", "L212", "L213", "L20", "Laaa", "L31",  "L32",  "L33",
                                 "L34",  "L35",  "L36",  "L37", "L38",  "L310", "L311", "L312",
                                 "L313", "L41",  "L42",  "L43", "L44",  "L412", "L413"};

void CollectTargets(const nlohmann::json& entity, std::vector<std::string>& out) {
  if (auto fields = entity.find("fields"); fields != entity.end()) {
    if (auto door = fields->find("door1script"); door != fields->end()) {
      if (door->value("moji", false))
        out.push_back(door->at("NEXTstring").get<std::string>());
      else
        out.push_back("L" + std::to_string(door->at("NEXT").get<int>()));
    }
    if (auto orb = fields->find("OrbScript"); orb != fields->end() && orb->contains("NEXTscene"))
      out.push_back(orb->at("NEXTscene").get<std::string>());
    if (auto card = fields->find("Call11Script"); card != fields->end())
      out.push_back("L" + std::to_string(card->at("Next").get<int>()));
    if (auto life = fields->find("LifeScript"); life != fields->end() && life->contains("retry"))
      out.push_back("retry" + std::to_string(life->at("retry").get<int>()));
    if (auto retry = fields->find("Callcontroller");
        retry != fields->end() && retry->contains("遷移先scene名"))
      out.push_back(retry->at("遷移先scene名").get<std::string>());
  }
  if (auto children = entity.find("children"); children != entity.end())
    for (const auto& child : *children) CollectTargets(child, out);
}

TEST(StoryLevels, EveryDoorOrbCardAndRetryOfTheStoryNamesASceneThatExists) {
  std::vector<std::string> cards{"Level2", "Level20", "Level3", "Level4", "Level5"};
  std::vector<std::string> scenes(std::begin(kSections), std::end(kSections));
  scenes.insert(scenes.end(), cards.begin(), cards.end());
  for (const auto& name : scenes) {
    SCOPED_TRACE(name);
    std::ifstream file(kScenes / (name + ".json"));
    ASSERT_TRUE(file) << "missing";
    const auto scene = nlohmann::json::parse(file);
    std::vector<std::string> targets;
    for (const auto& entity : scene.at("entities")) CollectTargets(entity, targets);
    const bool card = name.rfind("Level", 0) == 0;
    // A section has its way on and its retry card; a card opens its first section.
    EXPECT_GE(targets.size(), card ? 1u : 2u);
    for (const auto& target : targets) {
      if (kArenas.count(target)) continue;
      const fs::path path = kScenes / (target + ".json");
      EXPECT_TRUE(fs::exists(path)) << name << " leads to " << target;
      // A retry card leads back into the act it restarts.
      if (target.rfind("retry", 0) == 0 && fs::exists(path)) {
        std::ifstream retry(path);
        const auto card = nlohmann::json::parse(retry);
        std::vector<std::string> back;
        for (const auto& entity : card.at("entities")) CollectTargets(entity, back);
        ASSERT_EQ(back.size(), 1u);
        EXPECT_TRUE(fs::exists(kScenes / (back[0] + ".json"))) << target << " leads to " << back[0];
      }
    }
  }
}

TEST(StoryLevels, EverySectionPlaysWithoutAnErrorOnEasyAndOnChaos) {
  for (const int mode : {0, 3}) {
    for (const char* name : kSections) {
      SCOPED_TRACE(std::string(name) + " on mode " + std::to_string(mode));
      TestGame game;
      game.store().SetInt(save_keys::kLevel, mode);
      CallStage1Script::level = mode;
      game.log().StartCapture();
      ASSERT_TRUE(game.LoadScene(name));
      game.RunSeconds(1.5);
      EXPECT_EQ(game.engine().ActiveScene(), name) << "nothing ends a section that nobody plays";
      for (const auto& line : game.log().Captured()) EXPECT_EQ(line.find("rror"), std::string::npos) << line;
      ASSERT_NE(game.engine().Find("Mox"), nullptr);
      EXPECT_GT(game.engine().Find("Mox")->Position().y, 2) << "the hero stands on the ground";
    }
  }
}

struct RouteCase {
  const char* script;
  std::vector<std::string> scenes;  // in the order they are entered
  int route;
};

// The route choice at the end of "L21", played by the input scripts kept beside this test on NORMAL and on
// EASY: the coast door leads on to "L22", the ledge door to the caves' card and their first section; each
// records its route.
TEST(StoryLevels, TheRouteChoiceOfLevelTwoLeadsThroughEitherDoorAndRecordsTheRoute) {
  for (const int mode : {1, 0})
    for (const RouteCase& c : {RouteCase{"route_coast.script", {"Level2", "L21", "L22"}, 0},
                               RouteCase{"route_caves.script", {"Level2", "L21", "Level20", "L20"}, 1}}) {
      SCOPED_TRACE(std::string(c.script) + " on mode " + std::to_string(mode));
      TestGame game;
      game.store().SetInt(save_keys::kLevel, mode);
      CallStage1Script::level = mode;
      game.store().SetInt(save_keys::RootLevel(2), 7);
      ASSERT_TRUE(game.LoadScene("Level2"));
      auto& engine = game.engine();
      ASSERT_TRUE(mox::testing::PlayStoryScript(engine, c.script));
      std::vector<std::string> seen{"Level2"};
      game.RunUntil(
          [&] {
            if (engine.ActiveScene() != seen.back()) seen.push_back(engine.ActiveScene());
            return seen.back() == c.scenes.back() || engine.ActiveScene() == "gameover";
          },
          60);
      game.RunSeconds(0.5);
      EXPECT_EQ(seen, c.scenes);
      EXPECT_EQ(game.store().GetInt(save_keys::RootLevel(2), -1), c.route);
    }
}

// The caves' later acts share one scene: taking its first orb keeps the scene, moves the camera's left
// limit up to the orb, so the act behind cannot be walked back into, and lets the hero go on.
TEST(StoryLevels, TheCavesFirstOrbStartsTheLastActInTheSameScene) {
  TestGame game;
  ASSERT_TRUE(game.LoadScene("Laaa"));
  game.RunFrames(2);
  auto& engine = game.engine();
  mox::Entity* orb = nullptr;
  for (mox::Entity* e : engine.AllEntities())
    if (auto* o = e->Get<OrbScript>(); o && o->sonicActChange) orb = e;
  ASSERT_NE(orb, nullptr);
  mox::Entity& mox = game.Find("Mox");
  const int before = mox.Get<Player>()->YOKOlow;
  mox.SetPosition({orb->Position().x - 3, orb->Position().y - 1});
  game.Find("Main Camera").SetPosition({orb->Position().x, game.Find("Main Camera").Position().y});
  std::istringstream walk("0 axis Horizontal 1\n1.5 axis Horizontal 0\n");
  mox::DataErrors errors;
  auto script = mox::InputScript::Parse(walk, "walk", errors);
  ASSERT_TRUE(script);
  engine.System<mox::Input>()->Play(*script);
  ASSERT_TRUE(game.RunUntil([&] { return OrbScript::touched; }, 2));
  ASSERT_TRUE(game.RunUntil([&] { return OrbScript::actcomp || orb->Get<OrbScript>()->Got; }, 8));
  game.RunSeconds(1);
  EXPECT_EQ(engine.ActiveScene(), "Laaa");
  EXPECT_FALSE(OrbScript::touched) << "the hero moves again";
  EXPECT_GT(mox.Get<Player>()->YOKOlow, before);
  EXPECT_LT(mox.Get<Player>()->YOKOlow + 3 - 14, orb->Position().x) << "the orb stays in view";
}

// Under a camera that scrolls by itself the parallax layers drift back slowly, as behind a following
// camera: they once moved by the scroll signal at their follow speed and left the sky bare within seconds.
TEST(StoryLevels, TheBackdropStillFillsTheViewWhileTheCameraScrollsByItself) {
  const std::pair<const char*, const char*> sections[] = {
      {"L41", "fortress_l41.script"}, {"L44", "fortress_l44.script"}, {"L413", "fortress_l413.script"}};
  for (const auto& [scene, scriptName] : sections) {
    SCOPED_TRACE(scene);
    TestGame game;
    ASSERT_TRUE(game.LoadScene(scene));
    auto& engine = game.engine();
    ASSERT_TRUE(mox::testing::PlayStoryScript(engine, scriptName));
    mox::Entity& camera = game.Find("Main Camera");
    // 16:9 at the scenes' camera size, with a unit to spare.
    const float halfView = 7.9f * 16 / 9 + 1;
    for (int second = 2; second <= 24 && engine.ActiveScene() == scene; second += 2) {
      game.RunSeconds(2);
      for (const char* layer : {"FarLayer", "NearLayer"}) {
        float left = 1e9f, right = -1e9f;
        // Each piece of a layer is 16 units wide, drawn about its centre.
        for (const mox::Entity* piece : game.Find(layer).Children()) {
          left = std::min(left, piece->Position().x - 8);
          right = std::max(right, piece->Position().x + 8);
        }
        EXPECT_LE(left, camera.Position().x - halfView) << layer << " at " << second << " s";
        EXPECT_GE(right, camera.Position().x + halfView) << layer << " at " << second << " s";
      }
    }
  }
}

// The first pit of a section, from its ground's tile rows: where it starts and how wide it is; a column
// is open where nothing stands on its bottom row.
struct Pit {
  int start = -1;
  int width = 0;
};

Pit FirstPit(const nlohmann::json& scene) {
  for (const auto& entity : scene.at("entities")) {
    if (entity.value("name", "") != "Ground") continue;
    const auto& rows = entity.at("tiles").at("rows");
    const std::string bottom = rows.back().get<std::string>();
    Pit pit;
    for (int x = 0; x < static_cast<int>(bottom.size()); ++x) {
      if (bottom[x] != ' ') {
        if (pit.start >= 0) return pit;
        continue;
      }
      if (pit.start < 0) pit.start = x;
      ++pit.width;
    }
    return pit;
  }
  return {};
}

// A hero who walks on from where a section puts him, and stops, has had a few units of ground under him
// (a pool's floor is ground too), and the first pit is no wider than the narrowest screen (800x600), so
// its far lip can be seen from its near one. Sections once opened on a raft's pit three units from the
// hero: walking on at once dropped him into it.

TEST(StoryLevels, NoSectionDropsAHeroWhoWalksOnFromItsStartOrHidesItsFirstPitsFarLip) {
  constexpr float kRunUp = 4;             // units walked from the start before letting go
  constexpr float kPoolFloor = 1;         // the lowest a pool's floor lies; a pit goes on down
  constexpr float kNarrowest = 4.0f / 3;  // 800x600
  for (const char* name : kSections) {
    SCOPED_TRACE(name);
    std::ifstream file(kScenes / (std::string(name) + ".json"));
    ASSERT_TRUE(file);
    const Pit pit = FirstPit(nlohmann::json::parse(file));
    TestGame game;
    game.store().SetInt(save_keys::kLevel, 1);
    CallStage1Script::level = 1;
    ASSERT_TRUE(game.LoadScene(name));
    game.RunFrames(2);
    auto& engine = game.engine();
    if (pit.start >= 0) {
      const auto* camera = game.Find("Main Camera").Component<mox::Camera>();
      ASSERT_NE(camera, nullptr);
      EXPECT_LE(pit.width, camera->orthographicSize * 2 * kNarrowest) << "a pit at " << pit.start;
    }
    const float startX = game.Find("Mox").Position().x;
    const auto hold = [&](const char* line) {
      std::istringstream text(line);
      mox::DataErrors errors;
      auto script = mox::InputScript::Parse(text, "walk", errors);
      ASSERT_TRUE(script);
      engine.System<mox::Input>()->Play(*script);
    };
    hold("0 axis Horizontal 1\n");
    // A miss may end the scene, and the hero with it.
    float lowest = 1e9f, x = startX;
    const auto watch = [&] {
      const mox::Entity* mox = engine.ActiveScene() == name ? engine.Find("Mox") : nullptr;
      if (!mox) return lowest = -1e9f, true;
      x = mox->Position().x;
      lowest = std::min(lowest, mox->Position().y);
      return false;
    };
    // A step up may stop him short: only a fall counts.
    game.RunUntil([&] { return watch() || x >= startX + kRunUp; }, 3);
    EXPECT_GT(x, startX + 1) << "the hero walks";
    hold("0 axis Horizontal 0\n");
    game.RunUntil(watch, 1.5);
    EXPECT_GT(lowest, kPoolFloor) << "fell near " << x;
  }
}

// Sign plates and pit shades once took the caves' ink, the colour of the caves' backdrop itself: the words
// floated on nothing and the pits read as more backdrop.
TEST(StoryLevels, SignPlatesAndPitsMeltIntoABackdropOfTheirOwnColour) {
  for (const char* name : kSections) {
    SCOPED_TRACE(name);
    TestGame game;
    ASSERT_TRUE(game.LoadScene(name));
    std::vector<mox::Colour> fills;
    for (const char* fill : {"FarFill", "NearFill"})
      if (mox::Entity* e = game.engine().Find(fill))
        fills.push_back(e->Component<mox::SpriteRenderer>()->colour);
    ASSERT_FALSE(fills.empty());
    int checked = 0;
    for (mox::Entity* e : game.engine().AllEntities()) {
      const std::string& entity = e->Name();
      if (!entity.starts_with("SignPlate") && !entity.starts_with("PitShade")) continue;
      ++checked;
      for (const mox::Colour fill : fills)
        EXPECT_GE(mox::testing::Contrast(e->Component<mox::SpriteRenderer>()->colour, fill), 1.2f) << entity;
    }
    if (std::string_view(name) == "L20") {
      EXPECT_GT(checked, 0) << "the caves have signs and pits";
    }
  }
}

}  // namespace
