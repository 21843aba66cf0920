#include "platform/input/input.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>

#include "platform/engine/engine.h"
#include "platform/render/window.h"

namespace mox {

namespace {

constexpr uint16_t kNintendo = 0x057E;
constexpr uint16_t kLeftJoycon = 0x2006;
constexpr uint16_t kRightJoycon = 0x2007;
// A stick pushed past this counts as a navigation step, and a trigger past it as a button.
constexpr float kPressThreshold = 0.5f;
constexpr float kMaxDeadZone = 0.95f;
// Players add the lines of pads that SDL's own database does not know to this file in their folder.
constexpr const char* kUserMappings = "gamecontrollerdb.txt";

bool IsJoycon(int deviceIndex) {
  const uint16_t product = SDL_JoystickGetDeviceProduct(deviceIndex);
  return SDL_JoystickGetDeviceVendor(deviceIndex) == kNintendo &&
         (product == kLeftJoycon || product == kRightJoycon);
}

int MouseIndex(uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

}  // namespace

Input::Input(Engine& engine, Window& window, InputBindings bindings)
    : engine_(engine), window_(window), bindings_(std::move(bindings)) {
  // An offscreen window never has the focus, and SDL drops pad input for windows without it.
  if (window_.Headless()) SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  controllersUp_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!controllersUp_) engine_.GetLog().Error(std::string("game pads are not available: ") + SDL_GetError());
  if (controllersUp_) LoadUserMappings();
  sensorsUp_ = SDL_InitSubSystem(SDL_INIT_SENSOR) == 0;
  if (sensorsUp_)
    for (int i = 0; i < SDL_NumSensors() && !sensor_; ++i)
      if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) sensor_ = SDL_SensorOpen(i);
  // Text input runs only while an input field is being edited.
  SDL_StopTextInput();
}

Input::~Input() {
  for (Pad& p : pads_) SDL_GameControllerClose(p.controller);
  if (scriptPad_) {
    const SDL_JoystickID id = SDL_JoystickInstanceID(scriptPad_);
    SDL_JoystickClose(scriptPad_);
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_JoystickIsVirtual(i) && SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
  }
  if (sensor_) SDL_SensorClose(sensor_);
  if (sensorsUp_) SDL_QuitSubSystem(SDL_INIT_SENSOR);
  if (controllersUp_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Input::BeginFrame() {
  for (auto& [key, e] : keys_) e.down = e.up = false;
  for (Edge& e : mouseButtons_) e.down = e.up = false;
  for (Pad& p : pads_)
    for (Edge& e : p.sources) e.down = e.up = false;
  for (auto& [name, e] : scriptedButtons_) e.down = e.up = false;
  pointerEvents_.clear();
  textEditing_.clear();
  navigation_.clear();
  // Touches that ended last frame go; one that began and ended in the same frame ends now.
  for (size_t i = touches_.size(); i-- > 0;) {
    Touch& t = touches_[i];
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
      touches_.erase(touches_.begin() + long(i));
      touchStates_.erase(touchStates_.begin() + long(i));
    } else if (touchStates_[i].endPending) {
      t.phase = TouchPhase::Ended;
      t.deltaPosition = {};
    } else {
      t.phase = TouchPhase::Stationary;
      t.deltaPosition = {};
    }
  }

  RunScript();
  std::vector<InputEvent> pending;
  pending.swap(pending_);
  for (const InputEvent& e : pending) Process(e);
  PollSdl();

  if (scriptedAcceleration_) {
    acceleration_ = *scriptedAcceleration_;
  } else if (sensor_) {
    float d[3] = {0, 0, 0};
    if (SDL_SensorGetData(sensor_, d, 3) == 0)
      acceleration_ = {-d[0] / SDL_STANDARD_GRAVITY, -d[1] / SDL_STANDARD_GRAVITY,
                       -d[2] / SDL_STANDARD_GRAVITY};
  }
}

// ---- SDL ----

void Input::PollSdl() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) Translate(e);
}

Vec2 Input::FromWindow(int x, int y) const {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_.Device()->Window(), &ww, &wh);
  const float w = float(window_.Width()), h = float(window_.Height());
  const float sx = ww > 0 ? w / float(ww) : 1, sy = wh > 0 ? h / float(wh) : 1;
  return {(float(x) + 0.5f) * sx, h - (float(y) + 0.5f) * sy};
}

void Input::Translate(const SDL_Event& e) {
  const float w = float(window_.Width()), h = float(window_.Height());
  switch (e.type) {
    case SDL_QUIT:
      window_.RequestClose();
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) window_.RequestClose();
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      Process(KeyEvent{e.key.keysym.sym, e.type == SDL_KEYDOWN, e.key.repeat != 0,
                       (e.key.keysym.mod & KMOD_SHIFT) != 0});
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      if (int b = MouseIndex(e.button.button); b >= 0)
        Process(MouseButtonEvent{b, e.type == SDL_MOUSEBUTTONDOWN, FromWindow(e.button.x, e.button.y)});
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) Process(MouseMoveEvent{FromWindow(e.motion.x, e.motion.y)});
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      Process(TouchEvent{e.tfinger.fingerId,
                         e.type == SDL_FINGERDOWN ? PointerAction::Down
                         : e.type == SDL_FINGERUP ? PointerAction::Up
                                                  : PointerAction::Move,
                         {e.tfinger.x * w, h - e.tfinger.y * h}});
      break;
    case SDL_TEXTINPUT:
      Process(TextEvent{e.text.text});
      break;
    case SDL_TEXTEDITING:
      Process(CompositionEvent{e.edit.text});
      break;
    case SDL_CONTROLLERDEVICEADDED:
      AddPad(e.cdevice.which);
      break;
    case SDL_JOYDEVICEADDED:
      ReportUnmappedJoystick(e.jdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      RemovePad(e.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (FindPad(e.cbutton.which))
        Process(PadButtonEvent{e.cbutton.which, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN});
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (FindPad(e.caxis.which))
        Process(PadAxisEvent{e.caxis.which, e.caxis.axis, std::max(-1.0f, float(e.caxis.value) / 32767.0f)});
      break;
    default:
      break;
  }
}

Input::Pad* Input::FindPad(int32_t id) {
  for (Pad& p : pads_)
    if (p.id == id) return &p;
  return nullptr;
}

void Input::LoadUserMappings() {
  const std::filesystem::path file = engine_.Options().userData / kUserMappings;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return;
  const int added = SDL_GameControllerAddMappingsFromFile(file.string().c_str());
  if (added < 0)
    engine_.GetLog().Error("cannot read the game pad mappings in " + file.string() + ": " + SDL_GetError());
  else
    engine_.GetLog().Info("game pad mappings read from " + file.string() + ": " + std::to_string(added));
}

void Input::ReportUnmappedJoystick(int deviceIndex) {
  if (SDL_IsGameController(deviceIndex) || IsJoycon(deviceIndex)) return;
  char guid[33] = {};
  SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(deviceIndex), guid, sizeof guid);
  const char* name = SDL_JoystickNameForIndex(deviceIndex);
  engine_.GetLog().Info(std::string("a joystick that SDL cannot read as a game pad: ") + (name ? name : "?") +
                        " (" + guid + "); add its mapping line to " +
                        (engine_.Options().userData / kUserMappings).string() + " and restart");
}

void Input::AddPad(int deviceIndex) {
  if (IsJoycon(deviceIndex)) return;
  if (FindPad(SDL_JoystickGetDeviceInstanceID(deviceIndex))) return;
  SDL_GameController* gc = SDL_GameControllerOpen(deviceIndex);
  if (!gc) {
    engine_.GetLog().Error(std::string("cannot open a game pad: ") + SDL_GetError());
    return;
  }
  Pad p;
  p.controller = gc;
  p.id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
  const char* name = SDL_GameControllerName(gc);
  p.name = name ? name : "game pad";
  engine_.GetLog().Info("game pad connected: " + p.name);
  pads_.push_back(std::move(p));
}

int Input::RumblePads(uint16_t lowMotor, uint16_t highMotor, uint32_t durationMs) {
  int took = 0;
  for (Pad& p : pads_)
    if (SDL_GameControllerRumble(p.controller, lowMotor, highMotor, durationMs) == 0) ++took;
  return took;
}

void Input::RemovePad(int32_t id) {
  for (size_t i = 0; i < pads_.size(); ++i) {
    if (pads_[i].id != id) continue;
    engine_.GetLog().Info("game pad disconnected: " + pads_[i].name);
    SDL_GameControllerClose(pads_[i].controller);
    pads_.erase(pads_.begin() + long(i));
    return;
  }
}

// ---- events ----

void Input::TouchAction(int64_t finger, PointerAction action, Vec2 position) {
  size_t i = 0;
  while (i < touchStates_.size() &&
         (touchStates_[i].finger != finger || touches_[i].phase == TouchPhase::Ended))
    ++i;
  const bool known = i < touchStates_.size();
  if (action == PointerAction::Down) {
    if (known) return;
    int id = 0;
    while (std::any_of(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == id; }))
      ++id;
    touches_.push_back({id, position, {}, TouchPhase::Began});
    touchStates_.push_back({finger});
    pointerEvents_.push_back({PointerAction::Down, id, position});
    return;
  }
  if (!known) return;
  Touch& t = touches_[i];
  t.deltaPosition += position - t.position;
  t.position = position;
  if (action == PointerAction::Move) {
    if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
    pointerEvents_.push_back({PointerAction::Move, t.fingerId, position});
    return;
  }
  if (t.phase == TouchPhase::Began)
    touchStates_[i].endPending = true;
  else
    t.phase = TouchPhase::Ended;
  pointerEvents_.push_back({PointerAction::Up, t.fingerId, position});
}

void Input::Apply(const InputEvent& event) {
  pending_.push_back(event);
}

void Input::Process(const InputEvent& event) {
  std::visit(
      [&](const auto& ev) {
        using T = std::decay_t<decltype(ev)>;
        if constexpr (std::is_same_v<T, KeyEvent>) {
          if (ev.down) textEditing_.push_back({TextEdit::Kind::Key, ev, {}});
          if (!ev.repeat) keys_[ev.key].Set(ev.down);
          if (ev.down) {
            switch (ev.key) {
              case SDLK_UP:
                navigation_.push_back(Navigation::Up);
                break;
              case SDLK_DOWN:
                navigation_.push_back(Navigation::Down);
                break;
              case SDLK_LEFT:
                navigation_.push_back(Navigation::Left);
                break;
              case SDLK_RIGHT:
                navigation_.push_back(Navigation::Right);
                break;
              case SDLK_TAB:
                navigation_.push_back(ev.shift ? Navigation::Previous : Navigation::Next);
                break;
              case SDLK_RETURN:
              case SDLK_KP_ENTER:
                if (!ev.repeat) navigation_.push_back(Navigation::Submit);
                break;
              case SDLK_ESCAPE:
                if (!ev.repeat) navigation_.push_back(Navigation::Cancel);
                break;
              default:
                break;
            }
          }
        } else if constexpr (std::is_same_v<T, MouseButtonEvent>) {
          if (ev.button < 0 || ev.button > 2) return;
          mouse_ = ev.position;
          mouseButtons_[ev.button].Set(ev.down);
          if (ev.button != 0) return;
          // The mouse points at the interface; it is never a touch, so a click in a level neither jumps
          // nor throws as a tap on a phone's screen would.
          pointerEvents_.push_back({ev.down ? PointerAction::Down : PointerAction::Up, -1, ev.position});
        } else if constexpr (std::is_same_v<T, MouseMoveEvent>) {
          mouse_ = ev.position;
          pointerEvents_.push_back({PointerAction::Move, -1, ev.position});
        } else if constexpr (std::is_same_v<T, TouchEvent>) {
          TouchAction(ev.finger, ev.action, ev.position);
        } else if constexpr (std::is_same_v<T, TextEvent>) {
          textEditing_.push_back({TextEdit::Kind::Text, {}, ev.text});
        } else if constexpr (std::is_same_v<T, CompositionEvent>) {
          textEditing_.push_back({TextEdit::Kind::Composition, {}, ev.text});
        } else if constexpr (std::is_same_v<T, PadButtonEvent>) {
          Pad* p = FindPad(ev.pad);
          if (!p || ev.source < 0 || ev.source >= InputBindings::kPadSources) return;
          p->sources[ev.source].Set(ev.down);
          if (!ev.down) return;
          switch (ev.source) {
            case SDL_CONTROLLER_BUTTON_DPAD_UP:
              navigation_.push_back(Navigation::Up);
              break;
            case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
              navigation_.push_back(Navigation::Down);
              break;
            case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
              navigation_.push_back(Navigation::Left);
              break;
            case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
              navigation_.push_back(Navigation::Right);
              break;
            case SDL_CONTROLLER_BUTTON_A:
              navigation_.push_back(Navigation::Submit);
              break;
            case SDL_CONTROLLER_BUTTON_B:
              navigation_.push_back(Navigation::Cancel);
              break;
            default:
              break;
          }
        } else if constexpr (std::is_same_v<T, PadAxisEvent>) {
          Pad* p = FindPad(ev.pad);
          if (!p || ev.axis < 0 || ev.axis >= 8) return;
          const float before = p->axes[ev.axis];
          p->axes[ev.axis] = ev.value;
          auto crossed = [&](float threshold) {
            return threshold > 0 ? before < threshold && ev.value >= threshold
                                 : before > threshold && ev.value <= threshold;
          };
          if (ev.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT)
            p->sources[InputBindings::kLeftTrigger].Set(ev.value >= kPressThreshold);
          if (ev.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT)
            p->sources[InputBindings::kRightTrigger].Set(ev.value >= kPressThreshold);
          if (ev.axis == SDL_CONTROLLER_AXIS_LEFTX) {
            if (crossed(kPressThreshold)) navigation_.push_back(Navigation::Right);
            if (crossed(-kPressThreshold)) navigation_.push_back(Navigation::Left);
          }
          if (ev.axis == SDL_CONTROLLER_AXIS_LEFTY) {
            if (crossed(kPressThreshold)) navigation_.push_back(Navigation::Down);
            if (crossed(-kPressThreshold)) navigation_.push_back(Navigation::Up);
          }
        } else if constexpr (std::is_same_v<T, NamedButtonEvent>) {
          scriptedButtons_[ev.name].Set(ev.down);
        } else if constexpr (std::is_same_v<T, NamedAxisEvent>) {
          if (ev.value == 0)
            scriptedAxes_.erase(ev.name);
          else
            scriptedAxes_[ev.name] = ev.value;
        } else if constexpr (std::is_same_v<T, AccelerometerEvent>) {
          scriptedAcceleration_ = ev.value;
        }
      },
      event);
}

// ---- queries ----

bool Input::Known(std::string_view name, bool axis) const {
  if (axis ? bindings_.Axis(name) != nullptr : bindings_.Button(name) != nullptr) return true;
  if (axis && scriptedAxes_.count(name)) return true;
  if (!axis && scriptedButtons_.count(name)) return false;
  if (!reported_.count(name)) {
    reported_.insert(std::string(name));
    engine_.GetLog().Error(std::string("no input ") + (axis ? "axis" : "button") + " named \"" +
                           std::string(name) + "\" in the project settings");
  }
  return false;
}

template <class F>
bool Input::AnyButtonSource(const ButtonBinding& b, F edge) const {
  for (int32_t k : b.keys)
    if (auto it = keys_.find(k); it != keys_.end() && edge(it->second)) return true;
  for (const Pad& p : pads_)
    for (int s : b.pad)
      if (edge(p.sources[s])) return true;
  return false;
}

namespace {
bool Held(const auto& e) {
  return e.held;
}
bool Down(const auto& e) {
  return e.down;
}
bool Up(const auto& e) {
  return e.up;
}
}  // namespace

bool Input::GetButton(std::string_view name) const {
  if (auto it = scriptedButtons_.find(name); it != scriptedButtons_.end() && it->second.held) return true;
  const ButtonBinding* b = Known(name, false) ? bindings_.Button(name) : nullptr;
  return b && AnyButtonSource(*b, [](const Edge& e) { return Held(e); });
}

bool Input::GetButtonDown(std::string_view name) const {
  if (auto it = scriptedButtons_.find(name); it != scriptedButtons_.end() && it->second.down) return true;
  const ButtonBinding* b = Known(name, false) ? bindings_.Button(name) : nullptr;
  return b && AnyButtonSource(*b, [](const Edge& e) { return Down(e); });
}

bool Input::GetButtonUp(std::string_view name) const {
  if (auto it = scriptedButtons_.find(name); it != scriptedButtons_.end() && it->second.up) return true;
  const ButtonBinding* b = Known(name, false) ? bindings_.Button(name) : nullptr;
  return b && AnyButtonSource(*b, [](const Edge& e) { return Up(e); });
}

float Input::GetAxisRaw(std::string_view name) const {
  if (auto it = scriptedAxes_.find(name); it != scriptedAxes_.end()) return it->second;
  if (!Known(name, true)) return 0;
  const AxisBinding& a = *bindings_.Axis(name);
  auto keyHeld = [&](const std::vector<int32_t>& keys) {
    return std::any_of(keys.begin(), keys.end(), [&](int32_t k) {
      auto it = keys_.find(k);
      return it != keys_.end() && it->second.held;
    });
  };
  const int fromKeys = int(keyHeld(a.positive)) - int(keyHeld(a.negative));
  if (fromKeys != 0) return float(fromKeys);
  auto padHeld = [&](const std::vector<int>& sources) {
    for (const Pad& p : pads_)
      for (int s : sources)
        if (p.sources[s].held) return true;
    return false;
  };
  const int fromPad = int(padHeld(a.padPositive)) - int(padHeld(a.padNegative));
  if (fromPad != 0) return float(fromPad);
  float stick = 0;
  if (a.stick >= 0)
    for (const Pad& p : pads_)
      if (std::abs(p.axes[a.stick]) > std::abs(stick)) stick = p.axes[a.stick];
  if (std::abs(stick) <= a.deadZone) return 0;
  return a.invert ? -stick : stick;
}

void Input::SetStickDeadZone(float deadZone) {
  bindings_.SetStickDeadZone(std::clamp(deadZone, 0.0f, kMaxDeadZone));
}

std::vector<std::string> Input::KeyNames(std::string_view button) const {
  std::vector<std::string> names;
  if (const ButtonBinding* b = bindings_.Button(button))
    for (int32_t k : b->keys) names.push_back(InputBindings::KeyName(k));
  return names;
}

std::vector<std::string> Input::PadNames(std::string_view button) const {
  std::vector<std::string> names;
  if (const ButtonBinding* b = bindings_.Button(button))
    for (int s : b->pad) names.push_back(InputBindings::PadSourceName(s));
  return names;
}

std::vector<std::string> Input::AxisKeyNames(std::string_view axis, bool positive) const {
  std::vector<std::string> names;
  if (const AxisBinding* a = bindings_.Axis(axis))
    for (int32_t k : positive ? a->positive : a->negative) names.push_back(InputBindings::KeyName(k));
  return names;
}

std::vector<std::string> Input::AxisPadNames(std::string_view axis, bool positive) const {
  std::vector<std::string> names;
  if (const AxisBinding* a = bindings_.Axis(axis))
    for (int s : positive ? a->padPositive : a->padNegative) names.push_back(InputBindings::PadSourceName(s));
  return names;
}

bool Input::GetKey(std::string_view key) const {
  auto it = keys_.find(InputBindings::Key(std::string(key)));
  return it != keys_.end() && it->second.held;
}

bool Input::GetKeyDown(std::string_view key) const {
  auto it = keys_.find(InputBindings::Key(std::string(key)));
  return it != keys_.end() && it->second.down;
}

bool Input::GetKeyUp(std::string_view key) const {
  auto it = keys_.find(InputBindings::Key(std::string(key)));
  return it != keys_.end() && it->second.up;
}

bool Input::AnyKey() const {
  for (auto& [k, e] : keys_)
    if (e.held) return true;
  for (const Edge& e : mouseButtons_)
    if (e.held) return true;
  for (const Pad& p : pads_)
    for (const Edge& e : p.sources)
      if (e.held) return true;
  for (auto& [n, e] : scriptedButtons_)
    if (e.held) return true;
  return false;
}

bool Input::AnyKeyDown() const {
  for (auto& [k, e] : keys_)
    if (e.down) return true;
  for (const Edge& e : mouseButtons_)
    if (e.down) return true;
  for (const Pad& p : pads_)
    for (const Edge& e : p.sources)
      if (e.down) return true;
  for (auto& [n, e] : scriptedButtons_)
    if (e.down) return true;
  return false;
}

bool Input::GetMouseButton(int button) const {
  return button >= 0 && button < 3 && mouseButtons_[button].held;
}
bool Input::GetMouseButtonDown(int button) const {
  return button >= 0 && button < 3 && mouseButtons_[button].down;
}
bool Input::GetMouseButtonUp(int button) const {
  return button >= 0 && button < 3 && mouseButtons_[button].up;
}

bool Input::PointerWentDown() const {
  if (mouseButtons_[0].down) return true;
  return std::any_of(touches_.begin(), touches_.end(),
                     [](const Touch& t) { return t.phase == TouchPhase::Began; });
}

// ---- scripts ----

void Input::Play(InputScript script) {
  script_ = std::move(script);
  next_ = 0;
  followUps_.clear();
  scriptStart_ = engine_.GetTime().unscaledTime;
}

void Input::PlayFromRest(InputScript script) {
  // What the last script held would otherwise stay held for good: its own releases are never played.
  std::vector<ScriptCommand> letGo;
  auto add = [&](ScriptCommand::Kind kind, const std::string& name) {
    ScriptCommand c;
    c.kind = kind;
    c.name = name;
    letGo.push_back(std::move(c));
  };
  for (const auto& [name, edge] : scriptedButtons_)
    if (edge.held) add(ScriptCommand::Kind::Release, name);
  for (const auto& [name, value] : scriptedAxes_) add(ScriptCommand::Kind::Axis, name);
  Play(std::move(script));
  followUps_ = std::move(letGo);
}

void Input::RunScript() {
  std::vector<ScriptCommand> due;
  due.swap(followUps_);
  for (auto& c : due) RunCommand(c);
  if (!script_) return;
  const double now = engine_.GetTime().unscaledTime - scriptStart_ + 1e-6;
  const auto& commands = script_->Commands();
  while (next_ < commands.size() && commands[next_].time <= now) RunCommand(commands[next_++]);
}

void Input::RunCommand(const ScriptCommand& c) {
  using Kind = ScriptCommand::Kind;
  Log& log = engine_.GetLog();
  const std::string where = "input script line " + std::to_string(c.line) + ": ";
  auto later = [&](ScriptCommand f) { followUps_.push_back(std::move(f)); };
  switch (c.kind) {
    case Kind::Press:
    case Kind::Release:
    case Kind::Tap:
      if (!bindings_.Button(c.name)) log.Error(where + "no input button named \"" + c.name + "\"");
      Process(NamedButtonEvent{c.name, c.kind != Kind::Release});
      if (c.kind == Kind::Tap) {
        ScriptCommand up = c;
        up.kind = Kind::Release;
        later(up);
      }
      break;
    case Kind::Axis:
      if (!bindings_.Axis(c.name)) log.Error(where + "no input axis named \"" + c.name + "\"");
      Process(NamedAxisEvent{c.name, c.value});
      break;
    case Kind::Key:
    case Kind::KeyDown:
    case Kind::KeyUp:
      Process(KeyEvent{InputBindings::Key(c.name), c.kind != Kind::KeyUp, false, false});
      if (c.kind == Kind::Key) {
        ScriptCommand up = c;
        up.kind = Kind::KeyUp;
        later(up);
      }
      break;
    case Kind::Touch:
      Process(TouchEvent{c.id, c.action, c.point});
      break;
    case Kind::Mouse:
      if (c.action == PointerAction::Move)
        Process(MouseMoveEvent{c.point});
      else
        Process(MouseButtonEvent{0, c.action == PointerAction::Down, c.point});
      break;
    case Kind::Click: {
      const auto at = locate_ ? locate_(c.name) : std::nullopt;
      if (!at) {
        log.Error(where + "no interface control named \"" + c.name + "\" on the screen");
        break;
      }
      Process(MouseMoveEvent{*at});
      Process(MouseButtonEvent{0, true, *at});
      ScriptCommand up = c;
      up.kind = Kind::Mouse;
      up.action = PointerAction::Up;
      up.point = *at;
      later(up);
      break;
    }
    case Kind::Type:
      Process(TextEvent{c.name});
      break;
    case Kind::Compose:
      Process(CompositionEvent{c.name});
      break;
    case Kind::Accelerometer:
      Process(AccelerometerEvent{c.acceleration});
      break;
    case Kind::PadConnect: {
      if (scriptPad_) break;
      // A script plays whether or not the window has the focus.
      SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
      SDL_VirtualJoystickDesc desc{};
      desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
      desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
      desc.naxes = SDL_CONTROLLER_AXIS_MAX;
      desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
      desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
      desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
      desc.name = "Scripted game pad";
      // Its motors are the log: SDL calls this for every rumble, and with zeros when one runs out.
      desc.userdata = &log;
      desc.Rumble = [](void* userdata, Uint16 low, Uint16 high) {
        static_cast<Log*>(userdata)->Info("scripted game pad: rumble " + std::to_string(low) + " " +
                                          std::to_string(high));
        return 0;
      };
      const int index = SDL_JoystickAttachVirtualEx(&desc);
      scriptPad_ = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
      if (!scriptPad_) log.Error(where + "cannot connect a game pad: " + SDL_GetError());
      break;
    }
    case Kind::PadDisconnect: {
      if (!scriptPad_) break;
      const SDL_JoystickID id = SDL_JoystickInstanceID(scriptPad_);
      SDL_JoystickClose(scriptPad_);
      scriptPad_ = nullptr;
      for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_JoystickIsVirtual(i) && SDL_JoystickGetDeviceInstanceID(i) == id)
          SDL_JoystickDetachVirtual(i);
      break;
    }
    case Kind::PadPress:
    case Kind::PadRelease: {
      if (!scriptPad_) {
        log.Error(where + "no scripted game pad is connected");
        break;
      }
      const int source = InputBindings::PadSource(c.name);
      const bool down = c.kind == Kind::PadPress;
      if (source == InputBindings::kLeftTrigger || source == InputBindings::kRightTrigger)
        SDL_JoystickSetVirtualAxis(scriptPad_,
                                   source == InputBindings::kLeftTrigger ? SDL_CONTROLLER_AXIS_TRIGGERLEFT
                                                                         : SDL_CONTROLLER_AXIS_TRIGGERRIGHT,
                                   down ? 32767 : 0);
      else
        SDL_JoystickSetVirtualButton(scriptPad_, source, down ? 1 : 0);
      break;
    }
    case Kind::PadAxis:
      if (!scriptPad_) {
        log.Error(where + "no scripted game pad is connected");
        break;
      }
      SDL_JoystickSetVirtualAxis(scriptPad_, SDL_GameControllerGetAxisFromString(c.name.c_str()),
                                 Sint16(std::lround(c.value * 32767)));
      break;
    case Kind::Quit:
      window_.RequestClose();
      break;
  }
}

}  // namespace mox
