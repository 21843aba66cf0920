#pragma once
// The screen-space interface: every entity with a UiRect, drawn over the world in hierarchy order
// (parents before children; top-level rectangles by their order, then creation) with its image, control
// and text. At the start of each frame (after input) it hands this frame's pointer presses, drags and
// releases to the topmost control under the pointer, routes typed and composed text to the input field
// being edited, and moves and uses the focus with Tab, the arrows, Enter and a game pad's directions and A.
// A click does not move the focus, except onto the input field it starts editing. Also keeps the
// immediate-mode GUI labels. Main thread.
//
// Drags: what a press lands on (EntityAt) is the pointer's drag target. Its first move begins a drag,
// every move continues it and the release ends it: OnBeginDrag, OnDrag and OnEndDrag go to the target's
// behaviours, or, when it has none, to those of its nearest ancestor that has some.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/engine_system.h"
#include "platform/engine/entity_ref.h"
#include "platform/render/camera_view.h"
#include "platform/render/screen_overlay.h"
#include "platform/render/screen_settings.h"
#include "platform/ui/immediate_gui.h"

namespace mox {

class Engine;
class Entity;
class FontLibrary;
class Input;
class SpriteLibrary;
class UiRect;
class UiSelectable;
class Window;

// What lies under a screen point.
struct PointHit {
  Entity* entity = nullptr;
  bool interface = false;  // an interface rectangle; else a collider in the world
  Vec2 world;              // the point in the world, through the camera that shows it (colliders)
};

class UiSystem : public EngineSystem, public ScreenOverlay {
 public:
  UiSystem(Engine& engine, Window& window, Input& input, SpriteLibrary& sprites, FontLibrary& fonts,
           const ScreenSettings& settings);
  ~UiSystem() override;

  void BeginFrame() override;

  // The whole screen in screen points, and the number of points per interface unit: the largest scale at
  // which the reference resolution fits on the screen, so that a layout made for it is never cut off on a
  // screen of another aspect (4:3 gains room above and below, 21:9 at the sides).
  ScreenRect CanvasRect() const;
  float CanvasScale() const;

  Entity* Focused() const { return focused_.Get(); }
  // Moves the focus (nullptr: none); an input field losing it commits.
  void SetFocus(Entity* entity);
  ImmediateGui& Gui() { return gui_; }
  // The centre of the active interface entity named NAME, if one is on the screen.
  std::optional<Vec2> ControlCentre(const std::string& name) const;
  // The topmost interface rectangle that takes the pointer at SCREEN_POINT (a control, or an image or text
  // marked raycastTarget; a control above it in the hierarchy stands for it), else ColliderAt.
  PointHit EntityAt(Vec2 screenPoint) const;
  // The collider or tile block (triggers too) under SCREEN_POINT in the world, through the cameras from
  // the one drawn last (highest depth) down; of several at one point, the one made last.
  PointHit ColliderAt(Vec2 screenPoint) const;

  // Called by the drawing system: the interface after the world, the GUI labels after OnGUI.
  void Draw() override;
  void DrawGui() override;

  // Rectangles register themselves for their lifetime.
  void Add(UiRect& rect);
  void Remove(UiRect& rect);

 private:
  struct PointerState {
    EntityRef pressed;  // the control pressed
    bool over = false;
    EntityRef target;  // what the press landed on: the drag target
    bool dragging = false;
    Vec2 pressedAt, last;
  };
  Entity* InterfaceAt(const std::vector<Entity*>& order, Vec2 point) const;
  void Drag(PointerState& state, int pointer, int action, Vec2 point);
  std::vector<Entity*> Order() const;
  UiSelectable* Hit(const std::vector<Entity*>& order, Vec2 point) const;
  void Pointer(const std::vector<Entity*>& order, int pointer, int action, Vec2 point);
  void Navigate(const std::vector<Entity*>& order, int command);
  void EditText();
  void SyncTextInput();
  void SyncToggleGraphics(const std::vector<Entity*>& order);

  Engine& engine_;
  Window& window_;
  Input& input_;
  SpriteLibrary& sprites_;
  FontLibrary& fonts_;
  Vec2 reference_;
  std::vector<UiRect*> rects_;
  uint64_t nextSequence_ = 1;
  std::map<int, PointerState> pointers_;
  EntityRef focused_;
  bool textInputOn_ = false;
  ImmediateGui gui_;
};

// The control on ENTITY (button, toggle, slider or input field), if any.
UiSelectable* FindSelectable(const Entity& entity);

}  // namespace mox
