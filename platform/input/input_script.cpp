#include "platform/input/input_script.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/base/data_file.h"
#include "platform/input/input_bindings.h"

namespace mox {

namespace {

// Every number in a script (times, positions, ids) is finite and of a size a screen or a run can have, so
// that adding, ordering and converting them stays exact and defined.
constexpr double kLargestNumber = 1e7;

bool ToDouble(const std::string& w, double& out) {
  try {
    size_t used = 0;
    out = std::stod(w, &used);
    return used == w.size() && std::isfinite(out) && std::fabs(out) <= kLargestNumber;
  } catch (...) {
    return false;
  }
}

bool ToFloat(const std::string& w, float& out) {
  double d = 0;
  if (!ToDouble(w, d)) return false;
  out = float(d);
  return true;
}

std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

}  // namespace

std::optional<InputScript> InputScript::Parse(std::istream& in, const std::string& file, DataErrors& errors) {
  InputScript script;
  const size_t before = errors.size();
  std::string line;
  double last = 0;
  using Kind = ScriptCommand::Kind;
  for (int number = 1; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string trimmed = Trim(line);
    if (trimmed.empty() || trimmed[0] == '#') continue;
    auto fail = [&](const std::string& m) { errors.push_back({file, "line " + std::to_string(number), m}); };
    std::istringstream words(trimmed);
    std::string timeWord, command;
    words >> timeWord >> command;
    // Whatever follows the command word, for arguments that may hold spaces.
    std::string rest;
    std::getline(words, rest);
    rest = Trim(rest);
    std::istringstream args(rest);
    std::vector<std::string> a;
    for (std::string w; args >> w;) a.push_back(w);

    ScriptCommand c;
    c.line = number;
    const bool relative = !timeWord.empty() && timeWord[0] == '+';
    double t = 0;
    if (!ToDouble(relative ? timeWord.substr(1) : timeWord, t) || t < 0) {
      fail("expected a time in seconds (or +seconds after the line before), got \"" + timeWord + "\"");
      continue;
    }
    c.time = relative ? last + t : t;
    last = c.time;
    auto need = [&](size_t n, const char* usage) {
      if (a.size() == n) return true;
      fail(std::string("usage: TIME ") + usage);
      return false;
    };
    auto number3 = [&](size_t from, float& x, float& y, float* z) {
      return ToFloat(a[from], x) && ToFloat(a[from + 1], y) && (!z || ToFloat(a[from + 2], *z));
    };
    bool ok = true;
    if (command == "press" || command == "release" || command == "tap") {
      ok = need(1, "press|release|tap BUTTON");
      c.kind = command == "press" ? Kind::Press : command == "release" ? Kind::Release : Kind::Tap;
      if (ok) c.name = a[0];
    } else if (command == "axis") {
      ok = need(2, "axis AXIS VALUE") && ToFloat(a[1], c.value) && c.value >= -1 && c.value <= 1;
      if (!ok && a.size() == 2) fail("the axis value must be -1 to 1");
      c.kind = Kind::Axis;
      if (ok) c.name = a[0];
    } else if (command == "key" || command == "keydown" || command == "keyup") {
      c.kind = command == "key" ? Kind::Key : command == "keydown" ? Kind::KeyDown : Kind::KeyUp;
      c.name = rest;
      if (InputBindings::Key(rest) == SDLK_UNKNOWN) {
        fail("unknown key name \"" + rest + "\"");
        ok = false;
      }
    } else if (command == "touch") {
      c.kind = Kind::Touch;
      ok = need(4, "touch down|move|up ID X Y");
      if (ok) {
        c.action = a[0] == "down"   ? PointerAction::Down
                   : a[0] == "move" ? PointerAction::Move
                                    : PointerAction::Up;
        double id = 0;
        ok = (a[0] == "down" || a[0] == "move" || a[0] == "up") && ToDouble(a[1], id) && id >= 0 &&
             id == std::floor(id) && number3(2, c.point.x, c.point.y, nullptr);
        if (ok)
          c.id = int64_t(id);
        else
          fail("usage: TIME touch down|move|up ID X Y");
      }
    } else if (command == "mouse") {
      c.kind = Kind::Mouse;
      ok = need(3, "mouse down|move|up X Y");
      if (ok) {
        c.action = a[0] == "down"   ? PointerAction::Down
                   : a[0] == "move" ? PointerAction::Move
                                    : PointerAction::Up;
        ok = (a[0] == "down" || a[0] == "move" || a[0] == "up") && number3(1, c.point.x, c.point.y, nullptr);
        if (!ok) fail("usage: TIME mouse down|move|up X Y");
      }
    } else if (command == "click") {
      c.kind = Kind::Click;
      c.name = rest;
      if (rest.empty()) {
        fail("usage: TIME click ENTITY");
        ok = false;
      }
    } else if (command == "type" || command == "compose") {
      c.kind = command == "type" ? Kind::Type : Kind::Compose;
      c.name = rest;
      if (c.kind == Kind::Type && rest.empty()) {
        fail("usage: TIME type TEXT");
        ok = false;
      }
    } else if (command == "accel") {
      c.kind = Kind::Accelerometer;
      ok = need(3, "accel X Y Z") && number3(0, c.acceleration.x, c.acceleration.y, &c.acceleration.z);
      if (!ok && a.size() == 3) fail("usage: TIME accel X Y Z");
    } else if (command == "pad") {
      const std::string sub = a.empty() ? "" : a[0];
      if (sub == "connect" || sub == "disconnect") {
        c.kind = sub == "connect" ? Kind::PadConnect : Kind::PadDisconnect;
        ok = need(1, "pad connect|disconnect");
      } else if (sub == "press" || sub == "release") {
        c.kind = sub == "press" ? Kind::PadPress : Kind::PadRelease;
        ok = need(2, "pad press|release BUTTON");
        if (ok && InputBindings::PadSource(a[1]) < 0) {
          fail("unknown pad button \"" + a[1] + "\"");
          ok = false;
        }
        if (ok) c.name = a[1];
      } else if (sub == "axis") {
        c.kind = Kind::PadAxis;
        ok = need(3, "pad axis STICK VALUE") && ToFloat(a[2], c.value) && c.value >= -1 && c.value <= 1 &&
             SDL_GameControllerGetAxisFromString(a[1].c_str()) != SDL_CONTROLLER_AXIS_INVALID;
        if (!ok && a.size() == 3)
          fail("usage: TIME pad axis leftx|lefty|rightx|righty|lefttrigger|righttrigger -1..1");
        if (ok) c.name = a[1];
      } else {
        fail("usage: TIME pad connect|disconnect|press BUTTON|release BUTTON|axis STICK VALUE");
        ok = false;
      }
    } else if (command == "quit") {
      c.kind = Kind::Quit;
      ok = need(0, "quit");
    } else {
      fail("unknown command \"" + command + "\"");
      ok = false;
    }
    if (ok) script.commands_.push_back(c);
  }
  if (errors.size() != before) return std::nullopt;
  std::stable_sort(script.commands_.begin(), script.commands_.end(),
                   [](const ScriptCommand& x, const ScriptCommand& y) { return x.time < y.time; });
  return script;
}

std::optional<InputScript> InputScript::Load(const std::filesystem::path& file, DataErrors& errors) {
  const auto text = ReadDataFile(file, file.string(), errors);
  if (!text) return std::nullopt;
  std::istringstream in(*text);
  return Parse(in, file.string(), errors);
}

}  // namespace mox
