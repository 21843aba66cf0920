#include "platform/joycon/joycon_manager.h"

#include <gtest/gtest.h>

#include "harness/test_game.h"
#include "platform/joycon/joycon_rumble.h"
#include "platform/joycon/joycon_stand_in.h"
#include "platform/joycon/joycon_system.h"

namespace mox {
namespace {

using testing::TempDir;
using testing::TestGame;

// Records, every frame, whether the first right Joy-Con's X and ZR went down, as the player character asks.
class ButtonProbe : public Behaviour {
 public:
  std::vector<long> xFrames, zrFrames;
  void Update() override {
    auto* manager = JoyconManager::Instance(GetEngine());
    if (!manager) return;
    for (auto& j : manager->Joycons()) {
      if (j->IsLeft()) continue;
      const long frame = GetEngine().GetTime().frameCount;
      if (j->GetButtonDown(JoyconButton::X)) xFrames.push_back(frame);
      if (j->GetButtonDown(JoyconButton::ZR)) zrFrames.push_back(frame);
      return;
    }
  }
};

struct JoyconFixture : ::testing::Test {
  TempDir data;
  std::unique_ptr<TestGame> game;
  std::vector<std::shared_ptr<JoyconStandIn>> connected;

  void SetUp() override {
    data.Write("project.json", R"({"firstScene": "A", "tags": [], "layers": {"Default": 0}})");
    game = std::make_unique<TestGame>(
        testing::TestGameOptions{data.path(), [](BehaviourRegistry& r) { r.Add<ButtonProbe>("ButtonProbe"); },
                                 /*registerGame=*/false});
    game->engine().System<JoyconSystem>()->SetScan(
        [this] { return std::vector<std::shared_ptr<JoyconDevice>>(connected.begin(), connected.end()); });
  }
  std::shared_ptr<JoyconStandIn> Connect(bool left) {
    return connected.emplace_back(std::make_shared<JoyconStandIn>(left));
  }
  // The start-up scene's arrangement: the manager's entity starts inactive and is switched on later.
  JoyconManager& StartManager() {
    EXPECT_TRUE(game->LoadSceneJson(R"({"entities": [
      {"name": "JoyConM", "active": false, "behaviours": [{"type": "JoyconManager"}]},
      {"name": "Probe", "behaviours": [{"type": "ButtonProbe"}]}]})"));
    game->RunFrames(1);
    EXPECT_EQ(JoyconManager::Instance(game->engine()), nullptr) << "no scan before the entity is active";
    for (Entity* e : game->engine().AllEntities())
      if (e->Name() == "JoyConM") e->SetActive(true);
    game->RunFrames(1);
    auto* manager = JoyconManager::Instance(game->engine());
    if (!manager) throw std::runtime_error("the manager did not wake");
    return *manager;
  }
  Joycon& Right(JoyconManager& m) {
    for (auto& j : m.Joycons())
      if (!j->IsLeft()) return *j;
    throw std::runtime_error("no right Joy-Con");
  }
  ButtonProbe& Probe() { return *game->Find("Probe").Get<ButtonProbe>(); }
};

TEST_F(JoyconFixture, WithoutJoyconsTheListIsEmptyAndJoyconRFalse) {
  JoyconManager& m = StartManager();
  EXPECT_TRUE(m.Joycons().empty());
  EXPECT_FALSE(m.joyconR);
  game->RunFrames(3);
  EXPECT_TRUE(Probe().xFrames.empty());
}

TEST_F(JoyconFixture, HeadlessRunsFindNoJoycon) {
  game->engine().System<JoyconSystem>()->SetScan(nullptr);
  Connect(false);
  EXPECT_TRUE(StartManager().Joycons().empty());
}

TEST_F(JoyconFixture, ListHoldsEveryJoyconInOrderAndJoyconRNeedsARightOne) {
  const struct {
    std::vector<bool> left;
    bool joyconR;
  } cases[] = {{{true}, false}, {{false}, true}, {{true, false}, true}, {{true, true}, false}};
  for (auto& c : cases) {
    SetUp();
    connected.clear();
    for (bool l : c.left) Connect(l);
    JoyconManager& m = StartManager();
    ASSERT_EQ(m.Joycons().size(), c.left.size());
    for (size_t i = 0; i < c.left.size(); ++i) EXPECT_EQ(m.Joycons()[i]->IsLeft(), c.left[i]);
    EXPECT_EQ(m.joyconR, c.joyconR);
  }
}

TEST_F(JoyconFixture, ButtonsGoDownOnlyInTheirFrame) {
  Connect(true);
  auto right = Connect(false);
  JoyconManager& m = StartManager();
  Joycon& r = Right(m);
  const long base = game->engine().GetTime().frameCount;

  right->Press(JoyconButton::X);
  EXPECT_FALSE(r.GetButtonDown(JoyconButton::X)) << "seen at the next frame, not in the middle of this one";
  game->RunFrames(1);  // base + 1: X went down
  EXPECT_TRUE(r.GetButtonDown(JoyconButton::X));
  EXPECT_FALSE(r.GetButtonDown(JoyconButton::ZR));
  game->RunFrames(3);  // still held: no new edge
  right->Release(JoyconButton::X);
  right->Press(JoyconButton::ZR);
  game->RunFrames(1);  // base + 5: ZR
  right->Press(JoyconButton::X);
  right->Release(JoyconButton::X);  // a tap between two frames still counts
  game->RunFrames(2);               // base + 6: X again
  EXPECT_EQ(Probe().xFrames, (std::vector<long>{base + 1, base + 6}));
  EXPECT_EQ(Probe().zrFrames, (std::vector<long>{base + 5}));
  EXPECT_FALSE(m.Joycons()[0]->GetButtonDown(JoyconButton::X)) << "the other Joy-Con saw nothing";
}

TEST_F(JoyconFixture, AccelerometerIsTheControllersVectorInG) {
  auto right = Connect(false);
  JoyconManager& m = StartManager();
  right->SetAccelerometer({0.1f, -0.5f, 0.98f});
  EXPECT_EQ(Right(m).GetAccel(), (Acceleration{0.1f, -0.5f, 0.98f}));
  right->SetAccelerometer({0, 1, 0});
  game->RunFrames(1);
  EXPECT_EQ(Right(m).GetAccel(), (Acceleration{0, 1, 0}));
}

TEST_F(JoyconFixture, RumbleReachesTheMotorsThroughTheDocumentedMapping) {
  auto right = Connect(false);
  JoyconManager& m = StartManager();
  Joycon& r = Right(m);
  r.SetRumble(300, 500, 0.6f, 50);
  r.SetRumble(50, 200, 0.6f, 100);
  r.SetRumble(100, 200, 0.5f, -5);
  const std::vector<JoyconStandIn::RumbleRequest> expected = {
      {{3661, 39321}, 50}, {{39321, 12659}, 100}, {{32768, 10549}, 0}};
  EXPECT_EQ(right->Rumbles(), expected) << "requests go out at once, not at the next frame";
}

TEST_F(JoyconFixture, OneManagerSurvivesLoadsAndASecondRemovesItself) {
  auto right = Connect(false);
  JoyconManager& m = StartManager();
  ASSERT_TRUE(game->LoadSceneJson(R"({"entities": [
    {"name": "Another", "behaviours": [{"type": "JoyconManager"}]}]})"));
  game->RunFrames(1);
  EXPECT_EQ(JoyconManager::Instance(game->engine()), &m);
  int managers = 0;
  for (Entity* e : game->engine().AllEntities()) managers += e->Get<JoyconManager>() ? 1 : 0;
  EXPECT_EQ(managers, 1);
  right->Press(JoyconButton::ZR);
  game->RunFrames(1);
  EXPECT_TRUE(Right(m).GetButtonDown(JoyconButton::ZR)) << "the handles keep working across loads";
}

TEST_F(JoyconFixture, QuitReleasesEveryJoycon) {
  auto left = Connect(true);
  auto right = Connect(false);
  JoyconManager& m = StartManager();
  auto handle = m.Joycons()[1];
  game->engine().Quit();
  EXPECT_TRUE(left->Closed());
  EXPECT_TRUE(right->Closed());
  EXPECT_TRUE(m.Joycons().empty());
  EXPECT_FALSE(m.joyconR);
  handle->SetRumble(100, 200, 0.5f, 50);
  EXPECT_TRUE(right->Rumbles().empty()) << "a released handle sends nothing";
  EXPECT_EQ(handle->GetAccel(), Acceleration{});
}

}  // namespace
}  // namespace mox
