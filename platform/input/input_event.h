#pragma once
// One raw input happening, as the input system consumes it: made from SDL's events, or by an input script
// standing in for a person. Positions are screen points (window.h).
#include <cstdint>
#include <string>
#include <variant>

#include "platform/base/vec2.h"
#include "platform/joycon/joycon_device.h"

namespace mox {

struct KeyEvent {
  int32_t key = 0;  // SDL_Keycode
  bool down = true;
  bool repeat = false;
  bool shift = false;
};
struct MouseButtonEvent {
  int button = 0;  // 0 left, 1 right, 2 middle
  bool down = true;
  Vec2 position;
};
struct MouseMoveEvent {
  Vec2 position;
};
enum class PointerAction { Down, Move, Up };
struct TouchEvent {
  int64_t finger = 0;
  PointerAction action = PointerAction::Down;
  Vec2 position;
};
struct TextEvent {
  std::string text;  // UTF-8, committed by the keyboard or the input method
};
struct CompositionEvent {
  std::string text;  // what the input method is composing; empty when it is done
};
struct PadButtonEvent {
  int32_t pad = 0;  // SDL joystick instance id
  int source = 0;   // see InputBindings::PadSource
  bool down = true;
};
struct PadAxisEvent {
  int32_t pad = 0;
  int axis = 0;     // SDL_GameControllerAxis
  float value = 0;  // -1..1
};
struct NamedButtonEvent {
  std::string name;
  bool down = true;
};
struct NamedAxisEvent {
  std::string name;
  float value = 0;  // 0 hands the axis back to the devices
};
struct AccelerometerEvent {
  Acceleration value;
};

using InputEvent =
    std::variant<KeyEvent, MouseButtonEvent, MouseMoveEvent, TouchEvent, TextEvent, CompositionEvent,
                 PadButtonEvent, PadAxisEvent, NamedButtonEvent, NamedAxisEvent, AccelerometerEvent>;

}  // namespace mox
