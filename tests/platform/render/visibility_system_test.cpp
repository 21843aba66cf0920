#include "platform/render/visibility_system.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/physics/physics_fixture.h"

namespace mox {
namespace {

using testing::PhysicsTest;
using testing::Watcher;

using Seen = std::vector<std::string>;

struct VisibilityTest : PhysicsTest {
  void SetUp() override {
    // The main view spans -5..5 both ways, the side camera's 98..102 by -2..2.
    ASSERT_TRUE(Load(R"(
      {"name": "Main Camera", "tag": "MainCamera", "camera": {"orthographicSize": 5, "aspect": 1}},
      {"name": "Side Camera", "position": [100, 0], "camera": {"orthographicSize": 2, "aspect": 1, "depth": 1}},
      {"name": "InView", "position": [3, 0], "bounds": {"size": [1, 1]}, "behaviours": [{"type": "Watcher"}]},
      {"name": "OnTheEdge", "position": [5.4, 0], "bounds": {"size": [1, 1]}, "behaviours": [{"type": "Watcher"}]},
      {"name": "Outside", "position": [20, 0], "bounds": {"size": [1, 1]}, "behaviours": [{"type": "Watcher"}]},
      {"name": "BySide", "position": [100, 1], "bounds": {"size": [1, 1]}, "behaviours": [{"type": "Watcher"}]},
      {"name": "Long", "position": [50, 0], "bounds": {"size": [300, 1]}, "behaviours": [{"type": "Watcher"}]},
      {"name": "OffCentre", "position": [-8, 0], "bounds": {"size": [1, 1], "offset": [4, 0]},
       "behaviours": [{"type": "Watcher"}]},
      {"name": "ByColliders", "position": [-4, 4], "colliders": [{"shape": "box"}], "behaviours": [{"type": "Watcher"}]},
      {"name": "Shapeless", "behaviours": [{"type": "Watcher"}]},
      {"name": "Asleep", "active": false, "bounds": {"size": [1, 1]}, "behaviours": [{"type": "Watcher"}]})"));
  }
  const Watcher& W(const std::string& name) { return *FindAny(name).Get<Watcher>(); }
};

TEST_F(VisibilityTest, EachCameraAnnouncesOnlyTheEntitiesInsideItsView) {
  game->RunFrames(1);
  EXPECT_EQ(W("InView").drawnBy, (Seen{"Main Camera"}));
  EXPECT_EQ(W("OnTheEdge").drawnBy, (Seen{"Main Camera"})) << "half inside is inside";
  EXPECT_EQ(W("Outside").drawnBy, Seen{});
  EXPECT_EQ(W("BySide").drawnBy, (Seen{"Side Camera"}));
  EXPECT_EQ(W("Long").drawnBy, (Seen{"Main Camera", "Side Camera"})) << "once per camera, in depth order";
  EXPECT_EQ(W("OffCentre").drawnBy, (Seen{"Main Camera"})) << "the extent's offset counts, not the position";
  EXPECT_EQ(W("ByColliders").drawnBy, (Seen{"Main Camera"})) << "colliders stand in for a drawn shape";
  EXPECT_EQ(W("Shapeless").drawnBy, Seen{}) << "nothing drawn, nothing to announce";
  game->RunFrames(2);
  EXPECT_EQ(W("InView").drawnBy.size(), 3u) << "every frame";
  for (const char* name : {"InView", "Outside", "BySide", "Long"}) EXPECT_EQ(W(name).invisible, 0) << name;
  FindAny("Asleep").SetActive(true);
  game->RunFrames(1);
  EXPECT_EQ(W("Asleep").drawnBy, (Seen{"Main Camera"})) << "announced once active";
}

TEST_F(VisibilityTest, LeavingEveryViewIsAnnouncedOnceAndComingBackAnnouncesDrawingAgain) {
  game->RunFrames(1);
  Find("InView").SetPosition({30, 0});
  Find("BySide").SetPosition({3, 0});
  game->RunFrames(3);
  EXPECT_EQ(W("InView").invisible, 1);
  EXPECT_EQ(W("InView").drawnBy.size(), 1u);
  EXPECT_EQ(W("BySide").invisible, 0) << "moved from one view into another: still visible";
  EXPECT_EQ(W("BySide").drawnBy, (Seen{"Side Camera", "Main Camera", "Main Camera", "Main Camera"}));
  Find("InView").SetPosition({0, 0});
  game->RunFrames(1);
  EXPECT_EQ(W("InView").drawnBy.size(), 2u);

  Find("Main Camera").SetPosition({0, 50});
  game->RunFrames(2);
  EXPECT_EQ(W("InView").invisible, 2) << "the camera moving away counts the same";
  EXPECT_EQ(W("OnTheEdge").invisible, 1);
  EXPECT_EQ(W("Long").invisible, 0) << "the side camera still sees it";
  EXPECT_EQ(W("Outside").invisible, 0) << "never seen, never lost";
}

}  // namespace
}  // namespace mox
