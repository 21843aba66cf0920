// The whole story played by input from start-up, on both routes of level 2 and on NORMAL and EASY: level 1
// by its rhythm, then each section by its own script from the moment the game opens it, with the run's own
// state carried along (lives, life, coins, score, the entities made at start-up), through the ending to the
// results. The per-section tests load each section fresh; only a run carries what one section leaves to
// the next. Until every section of a run has its script, the run is played as far as the scripts reach
// and skipped there, naming the sections still without one.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/call_stage1_script.h"
#include "core/save_keys.h"
#include "core/scene_names.h"
#include "data/scenes/story_sections.h"
#include "harness/test_game.h"
#include "platform/input/input.h"
#include "platform/input/input_script.h"
#include "score/hi_score_script.h"

namespace {

using mox::testing::PlayStoryScript;
using mox::testing::StorySections;
using mox::testing::TestGame;

constexpr const char* kEndingScript = "ending_to_results.script";
// Game seconds each kind of scene may take: a card shows for two seconds; a script plays for at most 60.
constexpr double kCardSeconds = 10;
constexpr double kScriptSeconds = 90;
constexpr double kLevelOneSeconds = 200;

// The scenes the story opens after level 2's card on each route, then from level 3's card to the results.
const std::vector<std::string> kCoast = {"L22", "L23",  "L24",  "L25",  "L26", "L27",
                                         "L29", "L210", "L211", "L212", "L213"};
const std::vector<std::string> kCaves = {scenes::kRouteBCard, "L20", scenes::kRouteBActs};
const std::vector<std::string> kFromLevelThree = {
    "Level3", "L31",  "L32",  "L33",  "L34",    "L35",    "L36",    "L37",           "L38",
    "L39",    "L310", "L311", "L312", "L313",   "Level4", "L41",    "L42",           "L43",
    "L44",    "L412", "L413", "L444", "Level5", "L51",    "Level6", scenes::kEnding, scenes::kResult};

struct StoryRun {
  const char* name;
  int mode;
  const char* levelOne;  // from start-up to level 2's card
  const char* route;     // level 2's card and its first section, to the route's door
  bool caves;
};

constexpr StoryRun kRuns[] = {
    {"CoastOnNormal", 1, "meadow_normal.script", "route_coast.script", false},
    {"CavesOnNormal", 1, "meadow_normal.script", "route_caves.script", true},
    {"CoastOnEasy", 0, "meadow_easy.script", "route_coast.script", false},
    {"CavesOnEasy", 0, "meadow_easy.script", "route_caves.script", true},
};

void PrintTo(const StoryRun& r, std::ostream* os) {
  *os << r.name;
}

std::vector<std::string> PathOf(const StoryRun& run) {
  std::vector<std::string> path{scenes::kLevel2};
  const auto& route = run.caves ? kCaves : kCoast;
  path.insert(path.end(), route.begin(), route.end());
  path.insert(path.end(), kFromLevelThree.begin(), kFromLevelThree.end());
  return path;
}

const mox::testing::Section* SectionOf(const std::string& scene) {
  for (const auto& s : StorySections())
    if (scene == s.scene) return &s;
  return nullptr;
}

// Cards open what follows them by themselves.
bool IsCard(const std::string& scene) {
  for (int n = 2; n <= scenes::kLevelCount; ++n)
    if (scene == scenes::Level(n)) return true;
  return scene == scenes::kRouteBCard;
}

// What plays SCENE: level 2's card takes the route's script, which also plays its first section.
std::string ScriptFor(const std::string& scene, const StoryRun& run) {
  if (scene == scenes::kLevel2) return run.route;
  if (scene == scenes::kEnding) return kEndingScript;
  if (const auto* s = SectionOf(scene)) return s->script;
  return {};
}

std::vector<std::string> WithoutScript(const std::vector<std::string>& path, const StoryRun& run) {
  std::vector<std::string> missing;
  for (size_t i = 0; i + 1 < path.size(); ++i)
    if (!IsCard(path[i]) && ScriptFor(path[i], run).empty()) missing.push_back(path[i]);
  return missing;
}

std::string Joined(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

// Plays PATH from its first scene, which is active, each scene by its script from the moment it opens,
// until the next one opens in turn. Returns why it stopped before the path's last scene, or nothing.
std::string PlayAlong(TestGame& game, const std::vector<std::string>& path, const StoryRun& run) {
  auto& engine = game.engine();
  for (size_t i = 0; i + 1 < path.size(); ++i) {
    const std::string& scene = path[i];
    const std::string script = ScriptFor(scene, run);
    if (script.empty() && !IsCard(scene)) return "stopped in " + scene + ": it has no script yet";
    if (!script.empty()) {
      EXPECT_TRUE(PlayStoryScript(engine, script)) << script;
    }
    // Level 2's card opens its first section, which the route's script plays too.
    const auto left = [&] {
      const std::string& now = engine.ActiveScene();
      return now != scene && !(scene == scenes::kLevel2 && now == scenes::kLevel2Section1);
    };
    game.RunUntil(left, script.empty() ? kCardSeconds : kScriptSeconds);
    if (engine.ActiveScene() != path[i + 1])
      return "stopped in " + scene + (script.empty() ? "" : " (" + script + ")") +
             ": the game went on to \"" + engine.ActiveScene() + "\" instead of " + path[i + 1];
  }
  game.RunFrames(1);  // the last scene's behaviours start
  return {};
}

void SetMode(TestGame& game, int mode) {
  game.store().SetInt(save_keys::kLevel, mode);
  CallStage1Script::level = mode;
}

class WholeStory : public ::testing::TestWithParam<StoryRun> {};

TEST_P(WholeStory, FromStartUpEverySectionsScriptLeadsToTheResultsAndTheSaveHoldsTheClear) {
  const StoryRun& run = GetParam();
  const auto path = PathOf(run);
  const auto missing = WithoutScript(path, run);
  TestGame game;
  auto& engine = game.engine();
  ASSERT_TRUE(game.LoadScene(scenes::kLoading));
  ASSERT_TRUE(PlayStoryScript(engine, run.levelOne)) << run.levelOne;
  ASSERT_TRUE(game.RunUntil([&] { return engine.ActiveScene() == scenes::kLevel2; }, kLevelOneSeconds))
      << run.levelOne << " stopped in " << engine.ActiveScene();
  const std::string stop = PlayAlong(game, path, run);
  if (!missing.empty()) {
    ASSERT_EQ(stop, "stopped in " + missing.front() + ": it has no script yet");
    GTEST_SKIP() << run.name << " " << stop << "; sections still without a script: " << Joined(missing);
  }
  ASSERT_EQ(stop, "");
  auto& store = game.store();
  EXPECT_EQ(store.GetInt(save_keys::kLevel, -1), run.mode);
  EXPECT_EQ(store.GetInt(save_keys::ModeStar(run.mode), 0), 1);
  EXPECT_EQ(store.GetInt(save_keys::kClearLevel, -1), run.mode);
  EXPECT_EQ(store.GetInt(save_keys::RootLevel(2), -1), run.caves ? 1 : 0);
  const auto* best = HiScoreScript::BestOf(run.mode);
  EXPECT_EQ(store.GetInt(best->key, -1), std::max(best->startingValue, store.GetInt(save_keys::kScore, 0)));
}

INSTANTIATE_TEST_SUITE_P(Story, WholeStory, ::testing::ValuesIn(kRuns),
                         [](const auto& info) { return std::string(info.param.name); });

// From a card of the later levels on, fresh but for the mode, each section's script from the moment its
// section opens: what one section leaves (life, the physics clock, a gate's timer, the camera, class-wide
// counters) must not change how the next one plays.
struct FromCard {
  const char* card;
  int mode;
};

void PrintTo(const FromCard& f, std::ostream* os) {
  *os << f.card << " on mode " << f.mode;
}

class StoryFromACard : public ::testing::TestWithParam<FromCard> {};

TEST_P(StoryFromACard, EachSectionsScriptLeadsOnAsFarAsTheScriptsReach) {
  const StoryRun run{"", GetParam().mode, "", "", false};
  const std::vector<std::string> path(
      std::find(kFromLevelThree.begin(), kFromLevelThree.end(), GetParam().card), kFromLevelThree.end());
  ASSERT_FALSE(path.empty());
  const auto missing = WithoutScript(path, run);
  TestGame game;
  SetMode(game, run.mode);
  ASSERT_TRUE(game.LoadScene(path.front()));
  const std::string stop = PlayAlong(game, path, run);
  if (!missing.empty()) {
    ASSERT_EQ(stop, "stopped in " + missing.front() + ": it has no script yet");
    GTEST_SKIP() << stop << "; sections still without a script: " << Joined(missing);
  }
  EXPECT_EQ(stop, "");
  EXPECT_EQ(game.engine().ActiveScene(), scenes::kResult);
  EXPECT_EQ(game.store().GetInt(save_keys::ModeStar(run.mode), 0), 1) << "the clear is counted";
}

INSTANTIATE_TEST_SUITE_P(Story, StoryFromACard,
                         ::testing::Values(FromCard{"Level3", 1}, FromCard{"Level3", 0},
                                           FromCard{"Level5", 1}, FromCard{"Level5", 0}),
                         [](const auto& info) {
                           return std::string(info.param.card) +
                                  (info.param.mode == 1 ? "OnNormal" : "OnEasy");
                         });

}  // namespace
