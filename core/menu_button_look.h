#pragma once
// How a menu button looks in each of its states: a picture frame ("Sheet:frame") and a text colour (a
// palette name) for normal, under the mouse, pressed by a pointer, and holding the keyboard's or game pad's
// focus. Set once in the menu button template, so every screen's buttons look alike. A button marked `back`
// is also the screen's way back: Escape and the pad's B use it (not while a text field has the focus, where
// Escape undoes the typing, nor in the frame in which it appears).
#include <optional>
#include <string>

#include "platform/base/colour.h"
#include "platform/engine/behaviour.h"
#include "platform/render/sprite.h"

class MenuButtonLook : public mox::Behaviour {
 public:
  std::string normal;
  std::string hover;
  std::string pressed;
  std::string focused;
  std::string textColour;
  std::string highlightColour;  // the text colour of the other three states
  bool back = false;

  enum class State { Normal, Hover, Pressed, Focused };
  State Current() const { return state_; }

  void Awake() override;
  void Update() override;

 private:
  State Find() const;
  void Show(State state);

  std::optional<mox::Sprite> frames_[4];
  std::optional<mox::Colour> text_;
  std::optional<mox::Colour> highlight_;
  State state_ = State::Normal;
  long lastFrame_ = -2;  // of the last Update
};
