#include "platform/ui/ui_system.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <sstream>

#include "platform/input/input_script.h"
#include "platform/render/camera_view.h"
#include "platform/render/font_library.h"
#include "platform/render/screen_fixture.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_input_field.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_slider.h"
#include "platform/ui/ui_text.h"
#include "platform/ui/ui_toggle.h"

namespace mox {
namespace {

using testing::Receiver;
using testing::ScreenFixture;

// Draws a white label over the screen's top-left quarter while `on`.
class Labeller : public Behaviour {
 public:
  bool on = true;
  void OnGUI() override {
    if (on) GetEngine().System<UiSystem>()->Gui().Label({10, 10, 150, 60}, "モックス", 40);
  }
};

struct Interface : ScreenFixture {
  Interface() {
    registerExtra = [](BehaviourRegistry& r) { r.Add<Labeller>("Labeller").Field("on", &Labeller::on); };
    Boot();
  }
  void Load(const std::string& entities) {
    ASSERT_TRUE(game->LoadSceneJson(
        R"({"entities": [{"name": "Target", "behaviours": [{"type": "Receiver"}]}, )" + entities + "]}"))
        << ::testing::PrintToString(game->log().Captured());
    game->RunFrames(1);
  }
  std::vector<std::string>& Calls() { return engine().Find("Target")->Get<Receiver>()->calls; }
  void Press(Vec2 at) {
    input().Apply(MouseButtonEvent{0, true, at});
    game->RunFrames(1);
  }
  void MoveTo(Vec2 at) {
    input().Apply(MouseMoveEvent{at});
    game->RunFrames(1);
  }
  void Release(Vec2 at) {
    input().Apply(MouseButtonEvent{0, false, at});
    game->RunFrames(1);
  }
};

TEST_F(Interface, ButtonClickCallsTheOperationByNameWithTheArgumentSetInTheScene) {
  struct Case {
    const char* call;
    const char* expected;
  };
  const Case cases[] = {
      {R"({"target": "Target", "behaviour": "Receiver", "method": "TakeInt", "arg": 2})", "TakeInt(2)"},
      {R"({"target": "Target", "method": "TakeString", "arg": "L11"})", "TakeString(L11)"},
      {R"({"target": "Target", "method": "TakeBool", "arg": true})", "TakeBool(true)"},
      {R"({"target": "Target", "method": "TakeFloat", "arg": 0.5})", "TakeFloat(0.50)"},
      {R"({"target": "Target", "method": "Ping"})", "Ping()"},
  };
  for (const Case& c : cases) {
    Load(std::string(R"({"name": "B", "rect": {"size": [100, 40]}, "image": {}, "button": {"onClick": [)") +
         c.call + "]}}");
    ClickAt(CentreOf("B"));
    EXPECT_EQ(Calls(), std::vector<std::string>{c.expected}) << c.call;
  }
}

TEST_F(Interface, ReleasingOffTheButtonIsNoClickButPressReleaseAndExitAreReported) {
  Load(R"({"name": "B", "rect": {"size": [100, 40]}, "image": {}, "button": {
      "onClick": {"target": "Target", "method": "TakeString", "arg": "click"},
      "onPress": {"target": "Target", "method": "TakeString", "arg": "press"},
      "onRelease": {"target": "Target", "method": "TakeString", "arg": "release"},
      "onExit": {"target": "Target", "method": "TakeString", "arg": "exit"}}})");
  const Vec2 centre = CentreOf("B");
  Press(centre);
  MoveTo({5, 5});
  Release({5, 5});
  EXPECT_EQ(Calls(),
            (std::vector<std::string>{"TakeString(press)", "TakeString(exit)", "TakeString(release)"}));
}

TEST_F(Interface, HiddenPanelsDisabledButtonsAndCoveringImagesTakeTheClick) {
  Load(R"({"name": "Panel", "rect": {"size": [300, 160]}, "children": [
        {"name": "InPanel", "rect": {"size": [60, 30], "position": [-80, 0]}, "image": {},
         "button": {"onClick": {"target": "Target", "method": "TakeInt", "arg": 1}}}]},
      {"name": "Off", "rect": {"size": [60, 30], "position": [0, 0]}, "image": {},
       "button": {"interactable": false, "onClick": {"target": "Target", "method": "TakeInt", "arg": 2}}},
      {"name": "Under", "rect": {"size": [60, 30], "position": [80, 0]}, "image": {},
       "button": {"onClick": {"target": "Target", "method": "TakeInt", "arg": 3}}},
      {"name": "Cover", "rect": {"size": [60, 30], "position": [80, 0]}, "image": {"colour": "black"}})");
  const Vec2 inPanel = CentreOf("InPanel"), off = CentreOf("Off"), under = CentreOf("Under");
  Entity* panel = engine().Find("Panel");
  ClickAt(off);
  ClickAt(under);
  EXPECT_TRUE(Calls().empty()) << "a disabled button and an image over a button swallow the click";
  panel->SetActive(false);
  ClickAt(inPanel);
  EXPECT_TRUE(Calls().empty()) << "a hidden panel's buttons are not there";
  panel->SetActive(true);
  ClickAt(inPanel);
  EXPECT_EQ(Calls(), std::vector<std::string>{"TakeInt(1)"}) << "shown again, its button works";
}

TEST_F(Interface, SliderFollowsTheDragAndReportsItsValueAndItsRelease) {
  Load(R"({"name": "S", "rect": {"size": [200, 20]}, "image": {"colour": "white"},
       "slider": {"min": -1, "max": 1, "value": 0,
                  "onChange": {"target": "Target", "method": "TakeFloat"},
                  "onRelease": {"target": "Target", "method": "Ping"}}})");
  auto* slider = engine().Find("S")->Component<UiSlider>();
  const ScreenRect r = engine().Find("S")->Component<UiRect>()->Screen();
  const float y = r.y + r.h / 2;
  Press({r.x + r.w * 0.75f, y});
  EXPECT_NEAR(slider->Value(), 0.5f, 0.01f);
  MoveTo({r.x + r.w + 50, y});
  EXPECT_FLOAT_EQ(slider->Value(), 1) << "dragging past the end stops at the maximum";
  EXPECT_TRUE(Calls().empty() || Calls().back() != "Ping()");
  Release({r.x + r.w + 50, y});
  EXPECT_EQ(Calls(), (std::vector<std::string>{"TakeFloat(0.50)", "TakeFloat(1.00)", "Ping()"}));
  EXPECT_TRUE(PixelNear({r.x + r.w * 0.25f, y}, 140, 191, 242, 3))
      << "the filled part is drawn up to the value";
}

TEST_F(Interface, TextFieldCommitsJapaneseTextComposedThroughTheInputMethod) {
  Load(R"({"name": "Name", "rect": {"size": [200, 40]}, "image": {},
       "inputField": {"text": "Mox", "characterLimit": 6,
                      "onCommit": {"target": "Target", "method": "TakeString"}}})");
  auto* field = engine().Find("Name")->Component<UiInputField>();
  ClickAt(CentreOf("Name"));
  ASSERT_TRUE(field->Editing());
  EXPECT_EQ(ui().Focused(), engine().Find("Name"));
  input().Apply(KeyEvent{SDLK_BACKSPACE});
  input().Apply(KeyEvent{SDLK_BACKSPACE});
  input().Apply(KeyEvent{SDLK_BACKSPACE});
  input().Apply(CompositionEvent{"もっくす"});
  game->RunFrames(1);
  EXPECT_EQ(field->Composition(), "もっくす");
  EXPECT_EQ(field->Text(), "");
  input().Apply(TextEvent{"モックス"});
  input().Apply(KeyEvent{SDLK_BACKSPACE});
  input().Apply(TextEvent{"スター号"});
  game->RunFrames(1);
  EXPECT_EQ(field->Text(), "モックスター")
      << "one backspace removes one character; the limit is 6 characters";
  EXPECT_TRUE(Calls().empty()) << "nothing is committed while editing";
  input().Apply(KeyEvent{SDLK_RETURN});
  game->RunFrames(1);
  EXPECT_FALSE(field->Editing());
  EXPECT_EQ(Calls(), std::vector<std::string>{"TakeString(モックスター)"});
}

TEST_F(Interface, EscapePutsTheTextBackWithoutACommitAndAClickElsewhereCommits) {
  Load(R"({"name": "Name", "rect": {"size": [200, 40]}, "image": {},
       "inputField": {"text": "Mox", "onCommit": {"target": "Target", "method": "TakeString"}}})");
  auto* field = engine().Find("Name")->Component<UiInputField>();
  ClickAt(CentreOf("Name"));
  input().Apply(TextEvent{"!"});
  input().Apply(KeyEvent{SDLK_ESCAPE});
  game->RunFrames(1);
  EXPECT_EQ(field->Text(), "Mox");
  EXPECT_TRUE(Calls().empty());
  ClickAt(CentreOf("Name"));
  input().Apply(TextEvent{"!"});
  game->RunFrames(1);
  ClickAt({2, 2});
  EXPECT_EQ(Calls(), std::vector<std::string>{"TakeString(Mox!)"});
  EXPECT_EQ(ui().Focused(), nullptr);
}

TEST_F(Interface, ToggleFlipsCallsWithItsValueAndShowsItsGraphic) {
  Load(R"({"name": "T", "rect": {"size": [40, 40]}, "image": {},
       "toggle": {"isOn": true, "graphic": "Mark", "onChange": {"target": "Target", "method": "TakeBool"}},
       "children": [{"name": "Mark", "rect": {"size": [20, 20]}, "image": {"colour": "red"}}]})");
  const Vec2 at = CentreOf("T");
  EXPECT_EQ(Pixel(at), "255,0,0");
  ClickAt(at);
  EXPECT_FALSE(engine().Find("T")->Component<UiToggle>()->IsOn());
  EXPECT_EQ(Calls(), std::vector<std::string>{"TakeBool(false)"});
  EXPECT_EQ(Pixel(at), "255,255,255") << "the graphic is hidden while off";
}

TEST_F(Interface, ResizingARectangleChangesWhatIsDrawn) {
  // A gauge anchored at its left end, as the life gauge is.
  Load(
      R"({"name": "Gauge", "rect": {"anchor": [0, 1], "pivot": [0, 1], "position": [10, -10], "size": [200, 20]},
       "image": {"colour": "green"}})");
  auto* rect = engine().Find("Gauge")->Component<UiRect>();
  EXPECT_EQ(Pixel({150, 160}), "0,255,0");
  rect->SetSize({100, 20});
  game->RunFrames(1);
  EXPECT_EQ(Pixel({150, 160}), "0,0,0");
  EXPECT_EQ(Pixel({105, 160}), "0,255,0");
  const ScreenRect s = rect->Screen();
  EXPECT_FLOAT_EQ(s.x, 10);
  EXPECT_FLOAT_EQ(s.y + s.h, 170);
  EXPECT_FLOAT_EQ(s.w, 100);
}

TEST_F(Interface, TextAndGuiLabelsAreDrawnInAJapaneseCapableFont) {
  Load(R"({"name": "Title", "rect": {"anchor": [0.5, 0], "pivot": [0.5, 0], "size": [300, 60]},
       "text": {"text": "ステージ", "size": 40, "colour": "yellow", "align": "centre"}},
      {"name": "Gui", "behaviours": [{"type": "Labeller"}]})");
  EXPECT_FALSE(engine().System<FontLibrary>()->FontFile().empty());
  auto count = [&](float x0, float y0, float x1, float y1, int r, int g, int b) {
    int n = 0;
    for (float y = y0; y < y1; y += 1)
      for (float x = x0; x < x1; x += 1)
        if (PixelNear({x, y}, r, g, b, 60)) ++n;
    return n;
  };
  EXPECT_GT(count(80, 0, 240, 60, 255, 255, 0), 100) << "the scene's text is drawn";
  EXPECT_GT(count(10, 110, 160, 170, 255, 255, 255), 100) << "the label is drawn from the top-left corner";
  engine().Find("Gui")->Get<Labeller>()->on = false;
  game->RunFrames(1);
  EXPECT_EQ(count(10, 110, 160, 170, 255, 255, 255), 0) << "a label lasts only for the frame it was asked in";
}

TEST_F(Interface, GamePadConnectedWhileRunningMovesTheFocusAndPressesTheFocusedControl) {
  Load(R"({"name": "Top", "rect": {"size": [100, 30], "position": [0, 40]}, "image": {},
       "button": {"onClick": {"target": "Target", "method": "TakeInt", "arg": 1}}},
      {"name": "Bottom", "rect": {"size": [100, 30], "position": [0, -40]}, "image": {},
       "button": {"onClick": {"target": "Target", "method": "TakeInt", "arg": 2}}},
      {"name": "Volume", "rect": {"size": [100, 20], "position": [0, 0]}, "image": {},
       "slider": {"min": 0, "max": 10, "wholeNumbers": true, "value": 5}})");
  DataErrors errors;
  std::istringstream text(
      "0 pad connect\n+0.1 pad press a\n+0.1 pad release a\n+0.1 pad press dpdown\n+0.1 pad release dpdown\n"
      "+0.1 pad press dpright\n+0.1 pad release dpright\n+0.1 pad press dpdown\n+0.1 pad release dpdown\n"
      "+0.1 pad press a\n+0.1 pad release a\n+0.1 pad disconnect\n");
  auto script = InputScript::Parse(text, "pad.txt", errors);
  ASSERT_TRUE(script) << errors.front().Text();
  input().Play(*script);
  game->RunSeconds(0.05);
  EXPECT_EQ(input().PadCount(), 1);
  EXPECT_TRUE(game->log().Contains("game pad connected: Scripted game pad"));
  game->RunSeconds(0.1);
  EXPECT_EQ(ui().Focused(), engine().Find("Top")) << "the first press of a pad focuses the first control";
  EXPECT_TRUE(Calls().empty());
  game->RunSeconds(0.2);
  EXPECT_EQ(ui().Focused(), engine().Find("Volume"));
  game->RunSeconds(0.2);
  EXPECT_FLOAT_EQ(engine().Find("Volume")->Component<UiSlider>()->Value(), 6)
      << "right on a focused slider moves it";
  game->RunSeconds(0.4);
  EXPECT_EQ(ui().Focused(), engine().Find("Bottom"));
  EXPECT_EQ(Calls(), std::vector<std::string>{"TakeInt(2)"});
  game->RunSeconds(0.2);
  EXPECT_EQ(input().PadCount(), 0);
  EXPECT_TRUE(game->log().Contains("game pad disconnected"));
}

TEST_F(Interface, TouchesAndTheKeyboardOperateTheControlsToo) {
  Load(R"({"name": "A", "rect": {"size": [80, 30], "position": [-60, 0]}, "image": {},
       "button": {"onClick": {"target": "Target", "method": "TakeInt", "arg": 1}}},
      {"name": "B", "rect": {"size": [80, 30], "position": [60, 0]}, "image": {},
       "button": {"onClick": {"target": "Target", "method": "TakeInt", "arg": 2}}},
      {"name": "Skipped", "rect": {"size": [80, 30], "position": [0, 60]}, "image": {},
       "button": {"navigable": false, "onClick": {"target": "Target", "method": "TakeInt", "arg": 3}}})");
  const Vec2 b = CentreOf("B");
  input().Apply(TouchEvent{5, PointerAction::Down, b});
  game->RunFrames(1);
  input().Apply(TouchEvent{5, PointerAction::Up, b});
  game->RunFrames(1);
  EXPECT_EQ(Calls(), std::vector<std::string>{"TakeInt(2)"}) << "a tap clicks";
  EXPECT_EQ(ui().Focused(), nullptr) << "a click does not take the focus";
  for (int32_t key : {SDLK_TAB, SDLK_TAB, SDLK_TAB, SDLK_RETURN}) {
    input().Apply(KeyEvent{key});
    game->RunFrames(1);
  }
  EXPECT_EQ(ui().Focused(), engine().Find("A")) << "Tab goes round the navigable controls: A, B, A";
  EXPECT_EQ(Calls(), (std::vector<std::string>{"TakeInt(2)", "TakeInt(1)"}))
      << "Enter presses the focused one";
  input().Apply(KeyEvent{SDLK_RIGHT});
  input().Apply(KeyEvent{SDLK_RETURN});
  game->RunFrames(1);
  EXPECT_EQ(Calls().back(), "TakeInt(2)") << "an arrow moves the focus to the control that way";
}

TEST_F(Interface, CallsNamingAMissingBehaviourOrMethodAreRefusedWithTheData) {
  struct Case {
    const char* control;
    const char* error;
  };
  const Case cases[] = {
      {R"("button": {"onClick": {"behaviour": "Nobody", "method": "M"}})", "unknown behaviour \"Nobody\""},
      {R"("button": {"onClick": {"behaviour": "Receiver", "method": "Fly"}})",
       "Receiver has no method \"Fly\""},
      {R"("button": {"onClick": {"behaviour": "Receiver", "method": "TakeBool", "arg": "yes"}})",
       "takes a bool"},
      {R"("button": {"onClick": {"target": "Target"}})", "needs the method's name"},
      {R"("slider": {"min": 1, "max": 1})", "must not be empty"},
      {R"("text": {"align": "middle"})", "expected one of"},
      {R"("rect": {"anchor": [0, 0], "anchorMin": [0, 0]})", "either \"anchor\""},
  };
  for (const Case& c : cases) {
    game->log().StartCapture();
    EXPECT_FALSE(game->LoadSceneJson(std::string(R"({"entities": [{"name": "X", )") + c.control + "}]}"))
        << c.control;
    EXPECT_TRUE(game->log().Contains(c.error)) << c.control << " should say " << c.error;
  }
}

// Notes the drag events its entity gets, and the collider under the pointer at each of them.
class DragRecorder : public Behaviour {
 public:
  std::vector<std::string> events;
  std::vector<std::string> cells;
  void OnBeginDrag(const PointerDrag& d) override { Note("Begin", d); }
  void OnDrag(const PointerDrag& d) override { Note("Drag", d); }
  void OnEndDrag(const PointerDrag& d) override { Note("End", d); }

 private:
  void Note(const char* what, const PointerDrag& d) {
    char text[96];
    std::snprintf(text, sizeof text, "%s %.0f,%.0f by %.0f,%.0f", what, double(d.position.x),
                  double(d.position.y), double(d.delta.x), double(d.delta.y));
    events.push_back(text);
    const PointHit hit = GetEngine().System<UiSystem>()->ColliderAt(d.position);
    if (hit.entity && (cells.empty() || cells.back() != hit.entity->Name()))
      cells.push_back(hit.entity->Name());
  }
};

struct Drags : Interface {
  Drags() {
    registerExtra = [](BehaviourRegistry& r) { r.Add<DragRecorder>("DragRecorder"); };
    Boot();
  }
  DragRecorder& Recorder(const std::string& name) { return *engine().Find(name)->Get<DragRecorder>(); }
};

TEST_F(Drags, AnInterfaceRectangleHearsItsDragBeginAtTheFirstMoveThenEveryMoveAndTheRelease) {
  Load(R"({"name": "Handle", "rect": {"size": [40, 40]}, "image": {"raycastTarget": true},
           "behaviours": [{"type": "DragRecorder"}]},
          {"name": "Panel", "rect": {"anchor": [0, 0], "pivot": [0, 0], "size": [60, 60]},
           "behaviours": [{"type": "DragRecorder"}],
           "children": [{"name": "Grip", "rect": {"size": [20, 20]}, "image": {"raycastTarget": true}}]})");
  const Vec2 c = CentreOf("Handle");
  Press(c);
  Release(c);
  EXPECT_TRUE(Recorder("Handle").events.empty()) << "a press without a move is no drag";
  Press(c);
  MoveTo(c + Vec2{10, 0});
  MoveTo(c + Vec2{10, 25});
  Release(c + Vec2{10, 25});
  const std::string x = std::to_string(int(c.x + 10)), y = std::to_string(int(c.y)),
                    y2 = std::to_string(int(c.y + 25));
  EXPECT_EQ(Recorder("Handle").events, (std::vector<std::string>{"Begin " + x + "," + y + " by 10,0",
                                                                 "Drag " + x + "," + y2 + " by 0,25",
                                                                 "End " + x + "," + y2 + " by 0,0"}));
  const Vec2 grip = CentreOf("Grip");
  Press(grip);
  MoveTo(grip + Vec2{5, 5});
  Release(grip + Vec2{5, 5});
  EXPECT_EQ(Recorder("Panel").events.size(), 2u)
      << "an image without behaviours hands its drag to its parent";
}

TEST_F(Drags, ADragAcrossThreeEditorCellsReportsThreeCells) {
  // A camera two units high over cells 0,0 1,0 2,0 (one unit each) under the editor's grid.
  Load(R"({"name": "Main Camera", "tag": "MainCamera", "position": [1, 0], "camera": {"orthographicSize": 1}},
          {"name": "Grid", "behaviours": [{"type": "DragRecorder"}], "children": [
            {"name": "0,0", "position": [0, 0], "colliders": [{"shape": "box"}]},
            {"name": "1,0", "position": [1, 0], "colliders": [{"shape": "box"}]},
            {"name": "2,0", "position": [2, 0], "colliders": [{"shape": "box"}]}]})");
  const CameraView view = *CameraView::Main(engine());
  auto at = [&](float x) { return view.WorldToScreenPoint({x, 0.1f}); };
  EXPECT_EQ(engine().System<UiSystem>()->EntityAt(at(1)).entity, engine().Find("1,0"));
  Press(at(-0.2f));
  for (float x = 0; x <= 2.2f; x += 0.3f) MoveTo(at(x));
  Release(at(2.2f));
  EXPECT_EQ(Recorder("Grid").cells, (std::vector<std::string>{"0,0", "1,0", "2,0"}));
}

TEST_F(Drags, ThePointQueryFindsTheInterfaceOverTheWorldAndTheColliderUnderIt) {
  Load(R"({"name": "Main Camera", "tag": "MainCamera", "camera": {"orthographicSize": 1}},
          {"name": "Crate", "colliders": [{"shape": "box"}]},
          {"name": "Zone", "position": [0.6, 0], "colliders": [{"shape": "box", "trigger": true}]},
          {"name": "Cover", "rect": {"size": [10, 10]}, "image": {}},
          {"name": "Label", "rect": {"size": [30, 30]}, "text": {"text": "x"}})");
  UiSystem& ui = *engine().System<UiSystem>();
  const CameraView view = *CameraView::Main(engine());
  const Vec2 middle = view.WorldToScreenPoint({0, 0});
  EXPECT_EQ(ui.EntityAt(middle).entity, engine().Find("Cover")) << "an image takes the pointer";
  EXPECT_TRUE(ui.EntityAt(middle).interface);
  EXPECT_EQ(ui.ColliderAt(middle).entity, engine().Find("Crate"));
  const Vec2 beside = middle + Vec2{-12, 0};
  EXPECT_EQ(ui.EntityAt(beside).entity, engine().Find("Crate")) << "text not marked a target lets it through";
  const Vec2 both = view.WorldToScreenPoint({0.3f, 0});
  EXPECT_EQ(ui.ColliderAt(both).entity, engine().Find("Zone")) << "triggers too; the one made last wins";
  EXPECT_EQ(ui.EntityAt(view.WorldToScreenPoint({-0.9f, 0.9f})).entity, nullptr);
}

}  // namespace
}  // namespace mox

namespace mox {
namespace {

// A 320 x 180 reference layout on screens of other shapes.
struct Canvas : testing::ScreenFixture {
  Canvas() { Boot(); }
};

// Opaque fills are written as they are, and a translucent one drawn after them still blends over them.
TEST_F(Canvas, AHalfClearImageOverAnOpaqueOneBlendsWithIt) {
  ASSERT_TRUE(game->LoadSceneJson(R"({"entities": [
    {"name": "Under", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "order": 1}, "image": {"colour": "red"}},
    {"name": "Over", "rect": {"anchor": [0.5, 0.5], "size": [100, 100], "order": 2},
     "image": {"colour": [0, 0, 1, 0.5]}}]})"));
  game->RunFrames(1);
  EXPECT_TRUE(PixelNear({10, 10}, 255, 0, 0));
  EXPECT_TRUE(PixelNear({160, 90}, 127, 0, 128));
}

TEST_F(Canvas, TheReferenceLayoutFitsEveryAspectAndAnEnvelopeCoversTheScreen) {
  ASSERT_TRUE(game->LoadSceneJson(R"({"entities": [
    {"name": "Wide", "rect": {"anchor": [0.5, 0.5], "size": [320, 100]}, "image": {"colour": "red"}},
    {"name": "Backdrop", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0], "size": [320, 180],
                                  "fit": "envelope"},
     "children": [{"name": "OnTheGround", "rect": {"anchor": [0.5, 0.25], "pivot": [0.5, 0], "size": [10, 10]}}]}]})"));
  struct Case {
    int w, h;
    float scale;
    ScreenRect backdrop;
  };
  for (const Case c : {Case{320, 240, 1, {-53.3333f, 0, 426.667f, 240}},
                       Case{420, 180, 1, {0, 0, 420, 236.25f}}, Case{640, 360, 2, {0, 0, 640, 360}}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    window().SetResolution(c.w, c.h, false);
    game->RunFrames(1);
    EXPECT_FLOAT_EQ(ui().CanvasScale(), c.scale);
    const ScreenRect wide = engine().Find("Wide")->Component<UiRect>()->Screen();
    EXPECT_GE(wide.x, 0) << "the reference width is never cut off";
    EXPECT_LE(wide.x + wide.w, float(c.w) + 0.01f);
    const ScreenRect b = engine().Find("Backdrop")->Component<UiRect>()->Screen();
    EXPECT_NEAR(b.x, c.backdrop.x, 0.01f);
    EXPECT_NEAR(b.y, c.backdrop.y, 0.01f) << "flush with the bottom";
    EXPECT_NEAR(b.w, c.backdrop.w, 0.01f);
    EXPECT_NEAR(b.h, c.backdrop.h, 0.01f);
    EXPECT_NEAR(b.w / b.h, 16.0f / 9, 0.001f) << "its picture keeps its shape";
    const ScreenRect g = engine().Find("OnTheGround")->Component<UiRect>()->Screen();
    EXPECT_NEAR(g.y, b.y + b.h / 4, 0.01f) << "a child keeps its place on the picture";
  }
}

}  // namespace
}  // namespace mox
