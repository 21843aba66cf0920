#pragma once
// Input, read once at the start of every frame: named buttons and axes (project settings, see
// input_bindings.h) from the keyboard, game pads and input scripts; keys; the mouse, which points at the
// interface and is never a touch; touches with their phase, from touch screens and input scripts, in
// screen points of the window's drawing surface; the device accelerometer;
// game pads connecting and disconnecting while the game runs. Right Joy-Cons and left Joy-Cons are left to
// the Joy-Con interface. Also gathers, in order, what the interface system needs from this frame: pointer
// presses, moves and releases, typed and composed text, key presses and navigation commands.
// Main thread; everything here describes the current frame.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/engine_system.h"
#include "platform/input/input_bindings.h"
#include "platform/input/input_event.h"
#include "platform/input/input_script.h"

typedef struct _SDL_GameController SDL_GameController;
typedef struct _SDL_Sensor SDL_Sensor;
struct _SDL_Joystick;
typedef struct _SDL_Joystick SDL_Joystick;
union SDL_Event;

namespace mox {

class Engine;
class Window;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;  // the lowest number not used by another touch when it began
  Vec2 position;     // screen point
  Vec2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

struct PointerEvent {
  PointerAction action;
  int pointer;  // -1 the mouse, else a touch's fingerId
  Vec2 position;
};

enum class Navigation { Up, Down, Left, Right, Submit, Cancel, Next, Previous };

// One step of editing text: a key press (repeats included), typed text or the input method's composition.
struct TextEdit {
  enum class Kind { Key, Text, Composition };
  Kind kind = Kind::Key;
  KeyEvent key;
  std::string text;
};

class Input : public EngineSystem {
 public:
  Input(Engine& engine, Window& window, InputBindings bindings);
  ~Input() override;

  void BeginFrame() override;

  // Named buttons: held now, went down this frame, went up this frame. An unknown name is logged once.
  bool GetButton(std::string_view name) const;
  bool GetButtonDown(std::string_view name) const;
  bool GetButtonUp(std::string_view name) const;
  // -1, 0 or 1 from keys and pad buttons, else the stick's value (-1..1, 0 inside the dead zone).
  float GetAxisRaw(std::string_view name) const;
  // Keys by SDL key name ("Space", "Left", "A").
  bool GetKey(std::string_view key) const;
  bool GetKeyDown(std::string_view key) const;
  bool GetKeyUp(std::string_view key) const;
  // Any key, mouse button, pad button or scripted button held / gone down this frame.
  bool AnyKey() const;
  bool AnyKeyDown() const;
  // 0 left, 1 right, 2 middle.
  bool GetMouseButton(int button) const;
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButtonUp(int button) const;
  Vec2 MousePosition() const { return mouse_; }
  // The left mouse button or a new touch went down this frame.
  bool PointerWentDown() const;

  // Touches in the order they began; one that began and ended within one frame shows as Began in that
  // frame and Ended in the next.
  const std::vector<Touch>& Touches() const { return touches_; }
  int TouchCount() const { return int(touches_.size()); }
  // In g along the device's axes: lying flat, face up, it reads (0, 0, -1). Zero without a sensor.
  Acceleration Accelerometer() const { return acceleration_; }
  int PadCount() const { return int(pads_.size()); }
  // Shakes every connected game pad that has motors (0..0xFFFF each) for DURATION_MS; a new rumble replaces
  // the one running. Returns how many pads took it. The scripted pad reports each rumble to the log.
  int RumblePads(uint16_t lowMotor, uint16_t highMotor, uint32_t durationMs);

  // Replaces the dead zone of every axis that reads a stick (0..0.95; the project's values until then).
  void SetStickDeadZone(float deadZone);
  // What a named button is bound to, for showing the player: SDL's key names ("Space", "Left Shift") and
  // the pad sources' names ("a", "leftshoulder", "righttrigger"). Empty for an unknown name.
  std::vector<std::string> KeyNames(std::string_view button) const;
  std::vector<std::string> PadNames(std::string_view button) const;
  // The same for one direction of a named axis (POSITIVE: right, up); its stick is not listed.
  std::vector<std::string> AxisKeyNames(std::string_view axis, bool positive) const;
  std::vector<std::string> AxisPadNames(std::string_view axis, bool positive) const;

  // Plays SCRIPT from this moment (its times count from the next frame's start).
  void Play(InputScript script);
  // The same from a person who has let go of everything: each scripted button held is released and each
  // scripted axis given back to the devices at the next frame's start, before the script's first line.
  void PlayFromRest(InputScript script);
  bool ScriptFinished() const { return !script_ || next_ >= script_->Commands().size(); }
  // How a script finds the screen point of an interface control by entity name (the interface sets it).
  void SetControlLocator(std::function<std::optional<Vec2>(const std::string&)> locate) {
    locate_ = std::move(locate);
  }

  // For the interface: this frame's events in order.
  const std::vector<PointerEvent>& PointerEvents() const { return pointerEvents_; }
  // Key presses (with repeats), typed text and the input method's composition, in the order they came.
  const std::vector<TextEdit>& TextEditing() const { return textEditing_; }
  const std::vector<Navigation>& NavigationCommands() const { return navigation_; }

  // Feeds one event; it takes effect at the start of the next frame, as a device's would.
  void Apply(const InputEvent& event);

 private:
  struct Edge {
    bool held = false;
    bool down = false;
    bool up = false;
    void Set(bool on) {
      if (on && !held) down = true;
      if (!on && held) up = true;
      held = on;
    }
  };
  struct Pad {
    SDL_GameController* controller = nullptr;
    int32_t id = 0;
    std::string name;
    Edge sources[InputBindings::kPadSources];
    float axes[8] = {};
  };
  struct TouchState {
    int64_t finger;
    bool endPending = false;
  };

  void Process(const InputEvent& event);
  void PollSdl();
  void Translate(const SDL_Event& e);
  void LoadUserMappings();
  void ReportUnmappedJoystick(int deviceIndex);
  void AddPad(int deviceIndex);
  void RemovePad(int32_t id);
  void RunScript();
  void RunCommand(const ScriptCommand& c);
  void TouchAction(int64_t finger, PointerAction action, Vec2 position);
  Vec2 FromWindow(int x, int y) const;
  Pad* FindPad(int32_t id);
  bool Known(std::string_view name, bool axis) const;
  template <class F>
  bool AnyButtonSource(const ButtonBinding& b, F edge) const;

  Engine& engine_;
  Window& window_;
  InputBindings bindings_;
  bool controllersUp_ = false;
  bool sensorsUp_ = false;
  SDL_Sensor* sensor_ = nullptr;

  std::unordered_map<int32_t, Edge> keys_;
  Edge mouseButtons_[3];
  Vec2 mouse_;
  std::vector<Pad> pads_;
  std::map<std::string, Edge, std::less<>> scriptedButtons_;
  std::map<std::string, float, std::less<>> scriptedAxes_;
  std::optional<Acceleration> scriptedAcceleration_;
  Acceleration acceleration_;

  std::vector<Touch> touches_;
  std::vector<TouchState> touchStates_;  // parallel to touches_
  std::vector<PointerEvent> pointerEvents_;
  std::vector<TextEdit> textEditing_;
  std::vector<Navigation> navigation_;

  std::vector<InputEvent> pending_;
  std::optional<InputScript> script_;
  size_t next_ = 0;
  double scriptStart_ = 0;
  std::vector<ScriptCommand> followUps_;  // run at the start of the next frame
  std::function<std::optional<Vec2>(const std::string&)> locate_;
  SDL_Joystick* scriptPad_ = nullptr;
  mutable std::set<std::string, std::less<>> reported_;
};

}  // namespace mox
