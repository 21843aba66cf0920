#include "platform/render/camera_view.h"

#include <gtest/gtest.h>

#include "platform/render/screen_fixture.h"

namespace mox {
namespace {

void ExpectNear(Vec2 a, Vec2 b, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
}

TEST(CameraViewMath, ViewCornersLandOnTheLetterboxedScreenAndConversionsRoundTrip) {
  struct Case {
    const char* name;
    int width, height;
    Vec2 camera;
    ScreenRect view;  // expected on the screen
  };
  Camera camera;
  camera.orthographicSize = 8;
  camera.aspect = 2;  // 32 x 16 units
  const Case cases[] = {
      {"same aspect", 640, 320, {0, 0}, {0, 0, 640, 320}},
      {"wider screen: bars left and right", 800, 320, {5, -3}, {80, 0, 640, 320}},
      {"taller screen: bars above and below", 640, 480, {-10, 2}, {0, 80, 640, 320}},
  };
  for (const Case& c : cases) {
    const CameraView v(c.camera, camera, c.width, c.height);
    EXPECT_FLOAT_EQ(v.PixelRect().x, c.view.x) << c.name;
    EXPECT_FLOAT_EQ(v.PixelRect().y, c.view.y) << c.name;
    EXPECT_FLOAT_EQ(v.PixelRect().w, c.view.w) << c.name;
    EXPECT_FLOAT_EQ(v.PixelRect().h, c.view.h) << c.name;
    EXPECT_FLOAT_EQ(v.PixelsPerUnit(), 20) << c.name;
    ExpectNear(v.ViewportToWorldPoint({0, 0}), c.camera + Vec2{-16, -8}, c.name);
    ExpectNear(v.ViewportToWorldPoint({1, 1}), c.camera + Vec2{16, 8}, c.name);
    ExpectNear(v.WorldToViewportPoint(c.camera), {0.5f, 0.5f}, c.name);
    ExpectNear(v.WorldToScreenPoint(c.camera + Vec2{-16, -8}), {c.view.x, c.view.y}, c.name);
    ExpectNear(v.WorldToScreenPoint(c.camera + Vec2{1, 1}),
               {c.view.x + c.view.w / 2 + 20, c.view.y + c.view.h / 2 + 20}, c.name);
    for (Vec2 p : {Vec2{3.25f, -7.5f}, Vec2{-100, 40}}) {
      ExpectNear(v.ScreenToWorldPoint(v.WorldToScreenPoint(p)), p, c.name);
      ExpectNear(v.ViewportToWorldPoint(v.WorldToViewportPoint(p)), p, c.name);
      ExpectNear(v.ScreenToViewportPoint(v.ViewportToScreenPoint(p)), p, c.name);
    }
  }
}

struct MainCamera : testing::ScreenFixture {
  MainCamera() { Boot(); }
};

TEST_F(MainCamera, TheEntityTaggedMainCameraGivesTheViewOnTheWindow) {
  EXPECT_FALSE(CameraView::Main(engine())) << "no camera, no view";
  ASSERT_TRUE(game->LoadSceneJson(R"({"entities": [
    {"name": "Other", "position": [100, 0], "camera": {"orthographicSize": 1}},
    {"name": "Main Camera", "tag": "MainCamera", "position": [4, 2], "camera": {"orthographicSize": 5.625}}]})"));
  auto v = CameraView::Main(engine());
  ASSERT_TRUE(v);
  ExpectNear(v->WorldToScreenPoint({4, 2}), {160, 90}, "the camera's position is the screen's centre");
  ExpectNear(v->ViewportToWorldPoint({1, 1}), {14, 7.625f}, "the view's top-right corner");
}

}  // namespace
}  // namespace mox
