#pragma once
// A modal panel that an engine service (the PC's rewarded-video stand-in, its share sheet) puts over the
// game, made of the engine's own interface entities: rectangles, images, texts and buttons, in the
// palette's colours that the game's screens use. It sits above every rectangle of the game's data and is
// kept across scene loads.
//
// While it shows, it takes the pointer and the interface's keyboard and game pad navigation: a full-screen
// shade under the panel catches every press aimed at what lies below, and the game's controls are taken out
// of navigation (and the focus taken off them) until it hides, so Tab, the arrows and Enter reach only the
// panel's buttons. Named buttons and raw keys that behaviours read from Input are not held back.
//
// Layout: every box is a pair of anchors in fractions of its parent; text sizes are fractions of the
// interface's reference height, so the panel looks the same on every screen and reference resolution.
// Entities are made on the first Build and named "NAME PART". Main thread.
#include <functional>
#include <string>
#include <vector>

#include "platform/base/vec2.h"
#include "platform/engine/entity_ref.h"
#include "platform/render/font_library.h"

namespace mox {

class Engine;
class Entity;

class OverlayPanel {
 public:
  // Rectangles in the game's data stay below this order; overlays go above it.
  static constexpr int kOrder = 1'000'000;

  // Anchors in fractions of the parent rectangle.
  struct Box {
    Vec2 min;
    Vec2 max;
  };
  enum class Tone { Title, Body, Link, Quiet };

  // NAME prefixes the entities' names; RAISE orders overlays among themselves (higher shows on top).
  OverlayPanel(Engine& engine, std::string name, int raise);
  OverlayPanel(const OverlayPanel&) = delete;
  OverlayPanel& operator=(const OverlayPanel&) = delete;

  // True while its entities exist (something outside may have destroyed them; the owner then builds again).
  bool Built() const { return bool(root_); }
  // Makes the hidden shade and the framed panel (at BOX of the screen) and returns the panel, the parent of
  // the parts below. Null when the engine has no interface.
  Entity* Build(Box box);
  // A text (UiText) in a tone of the palette; SIZE is a fraction of the reference height. Body text starts at
  // the top of its box and wraps at its width; the others are centred on its height.
  Entity& Label(Entity& parent, const std::string& part, Box box, const std::string& text, float size,
                Tone tone, TextAlign align);
  // A plain rectangle in the panel's trough colour (TROUGH) or its highlight colour.
  Entity& Bar(Entity& parent, const std::string& part, Box box, bool trough);
  // A button labelled LABEL that runs ON_CLICK when clicked or submitted.
  Entity& Button(Entity& parent, const std::string& part, Box box, const std::string& label,
                 std::function<void()> onClick);

  void Show();
  void Hide();
  bool Showing() const;
  // Once a frame while it shows: controls the game made since then are kept out of navigation too.
  void KeepModal();

 private:
  Entity& Part(Entity& parent, const std::string& part, Box box);
  bool Inside(const Entity& entity) const;

  Engine& engine_;
  std::string name_;
  int raise_;
  EntityRef root_;
  EntityRef focusBefore_;
  std::vector<EntityRef> parked_;  // the game's controls taken out of navigation
};

}  // namespace mox
