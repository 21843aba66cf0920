// The ruins' sections as a first-time player meets them, played with their own input scripts: a sign's
// words are never crossed by anything drawn in front of them, and a hall over a pit shows from its near
// lip the way across (its lit roof) and, where the hall is first met, the far lip itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/call_stage1_script.h"
#include "core/save_keys.h"
#include "data/scenes/story_sections.h"
#include "harness/test_game.h"
#include "platform/engine/entity_ref.h"
#include "platform/render/camera_view.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"

namespace {

using mox::testing::TestGame;

const char* const kRuins[] = {"L31", "L32", "L33",  "L34",  "L35",  "L36",
                              "L37", "L38", "L310", "L311", "L312", "L313"};

const mox::testing::Section& RowOf(const std::string& scene) {
  const auto& rows = mox::testing::StorySections();
  return *std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.scene == scene; });
}

bool StartsWith(const std::string& s, const char* prefix) {
  return s.rfind(prefix, 0) == 0;
}

bool IsOrUnder(const mox::Entity* e, const mox::Entity* root) {
  for (; e; e = e->Parent())
    if (e == root) return true;
  return false;
}

// Loads SCENE on MODE and starts its story script.
void Start(TestGame& game, const std::string& scene, int mode) {
  game.store().SetInt(save_keys::kLevel, mode);
  CallStage1Script::level = mode;
  ASSERT_TRUE(game.LoadScene(scene));
  ASSERT_TRUE(mox::testing::PlayStoryScript(game.engine(), RowOf(scene).script));
}

// A recorded run once showed a gate's bars, a coin and a closet's roof drawn across a sign's words. The hero
// and the hero's own shots may pass in front: they are where the player put them.
TEST(RuinsSections, ASignsWordsAreCrossedByAGateCoinWallOrEnemyShot) {
  for (const int mode : {1, 0})
    for (const char* scene : kRuins) {
      SCOPED_TRACE(std::string(scene) + " on mode " + std::to_string(mode));
      TestGame game;
      Start(game, scene, mode);
      auto& engine = game.engine();
      const mox::Entity* hero = &game.Find("Mox");
      // The plates of this section alone: the next section's are loaded before the scene's name changes.
      std::vector<mox::EntityRef> plates;
      for (mox::Entity* e : engine.AllEntities())
        if (StartsWith(e->Name(), "SignPlate")) plates.push_back(e->Ref());
      int checked = 0;
      std::vector<std::string> crossings;
      game.RunUntil(
          [&] {
            const auto all = engine.AllEntities();
            for (const mox::EntityRef& ref : plates) {
              const mox::Entity* plate = ref.Get();
              const auto* back = plate ? plate->Component<mox::SpriteRenderer>() : nullptr;
              mox::WorldBox words;
              if (!back || !back->Bounds(words)) continue;
              ++checked;
              // The words sit half a unit inside the plate's ends and a quarter inside its edges, one
              // order in front of it.
              words.min += mox::Vec2{0.5f, 0.25f};
              words.max += mox::Vec2{-0.5f, -0.25f};
              for (const mox::Entity* e : all) {
                const auto* r = e->Component<mox::SpriteRenderer>();
                mox::WorldBox box;
                if (!r || !r->enabled || !e->ActiveInHierarchy() || !r->Bounds(box) || !box.Overlaps(words))
                  continue;
                const bool behind =
                    r->SortingLayer() < back->SortingLayer() ||
                    (r->SortingLayer() == back->SortingLayer() && r->sortingOrder <= back->sortingOrder + 1);
                if (behind || IsOrUnder(e, hero) || e->Tag() == "Bullet") continue;
                const std::string what = plate->Name() + " crossed by " + e->Name();
                if (std::find(crossings.begin(), crossings.end(), what) == crossings.end())
                  crossings.push_back(what);
              }
            }
            return engine.ActiveScene() != scene;
          },
          60);
      EXPECT_NE(engine.ActiveScene(), scene) << "the script clears the section";
      EXPECT_TRUE(crossings.empty()) << crossings.front();
      EXPECT_EQ(checked > 0, !plates.empty()) << "every sign is looked at while the section plays";
    }
}

struct Pit {
  float nearLip, farLip;
};

// The pits under the anti-gravity halls, read from their shades where a hall's field covers them.
std::vector<Pit> HallPits(mox::Engine& engine) {
  std::vector<mox::WorldBox> fields;
  for (const mox::Entity* e : engine.AllEntities())
    if (e->Tag() == "antiGravity" && StartsWith(e->Name(), "AntiGravity")) {
      mox::WorldBox all{{1e9f, 1e9f}, {-1e9f, -1e9f}};
      for (const mox::Entity* cell : e->Children()) {
        all.min.x = std::min(all.min.x, cell->Position().x - 0.5f);
        all.max.x = std::max(all.max.x, cell->Position().x + 0.5f);
      }
      all.min.y = -1e9f, all.max.y = 1e9f;
      fields.push_back(all);
    }
  std::vector<Pit> pits;
  for (const mox::Entity* e : engine.AllEntities()) {
    const auto* r = e->Component<mox::SpriteRenderer>();
    mox::WorldBox shade;
    if (!r || !StartsWith(e->Name(), "PitShade") || !r->Bounds(shade)) continue;
    for (const auto& f : fields)
      if (f.min.x < shade.min.x && shade.max.x < f.max.x) pits.push_back({shade.min.x, shade.max.x});
  }
  return pits;
}

// The lit band under the roof of the hall above X, if there is one.
std::optional<mox::WorldBox> RoofPathOver(mox::Engine& engine, float x) {
  for (const mox::Entity* e : engine.AllEntities()) {
    const auto* r = e->Component<mox::SpriteRenderer>();
    mox::WorldBox band;
    if (r && StartsWith(e->Name(), "RoofPath") && r->Bounds(band) && band.min.x <= x && x <= band.max.x)
      return band;
  }
  return std::nullopt;
}

// From the lip the far side of a sixteen-unit pit was off screen and nothing said the roof was the way: the
// hero stood at a drop. Where the hall over a pit is first met the far lip and a unit of ground past it are
// in view from the near lip; every such hall lights its roof from lip to lip.
TEST(RuinsSections, AHallOverAPitLeavesTheWayAcrossOutOfViewFromTheNearLip) {
  const std::vector<std::string> firstMet{"L32", "L36", "L313"};
  for (const char* scene : kRuins) {
    SCOPED_TRACE(scene);
    TestGame game;
    Start(game, scene, 1);
    auto& engine = game.engine();
    std::vector<Pit> pits = HallPits(engine);
    std::sort(pits.begin(), pits.end(), [](const Pit& a, const Pit& b) { return a.nearLip < b.nearLip; });
    mox::Entity& hero = game.Find("Mox");
    for (const Pit& pit : pits) {
      SCOPED_TRACE("the pit from " + std::to_string(pit.nearLip));
      const auto band = RoofPathOver(engine, (pit.nearLip + pit.farLip) / 2);
      EXPECT_TRUE(band) << "the roof over the pit is lit";
      if (band) {
        EXPECT_LE(band->min.x, pit.nearLip);
        EXPECT_GE(band->max.x, pit.farLip);
      }
      if (std::find(firstMet.begin(), firstMet.end(), scene) == firstMet.end()) continue;
      ASSERT_TRUE(game.RunUntil([&] { return hero.Position().x >= pit.nearLip - 0.5f; }, 40))
          << "the hero reaches the lip";
      const auto view = mox::CameraView::Main(engine);
      ASSERT_TRUE(view);
      EXPECT_GE(view->WorldMax().x, pit.farLip + 1) << "the far lip is in view";
    }
    if (std::find(firstMet.begin(), firstMet.end(), scene) != firstMet.end()) {
      EXPECT_FALSE(pits.empty());
    }
  }
}

}  // namespace
