#pragma once
// A list of timed input events that stands in for a person (moxquest --script FILE; tests). The text format
// is described in docs/input_script.md. Parsing is pure; the input system plays a script.
#include <filesystem>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/data_error.h"
#include "platform/base/vec2.h"
#include "platform/input/input_event.h"

namespace mox {

struct ScriptCommand {
  enum class Kind {
    Press,
    Release,
    Tap,
    Axis,
    Key,
    KeyDown,
    KeyUp,
    Touch,
    Mouse,
    Click,
    Type,
    Compose,
    Accelerometer,
    PadConnect,
    PadDisconnect,
    PadPress,
    PadRelease,
    PadAxis,
    Quit
  };
  double time = 0;  // seconds of unscaled time after the script starts
  int line = 0;
  Kind kind = Kind::Quit;
  std::string name;  // button, axis, key, entity, pad button or stick; the text of type and compose
  float value = 0;
  int64_t id = 0;  // touch finger
  PointerAction action = PointerAction::Down;
  Vec2 point;
  Acceleration acceleration;
};

class InputScript {
 public:
  static std::optional<InputScript> Parse(std::istream& in, const std::string& file, DataErrors& errors);
  static std::optional<InputScript> Load(const std::filesystem::path& file, DataErrors& errors);

  // In time order (lines with the same time keep their order).
  const std::vector<ScriptCommand>& Commands() const { return commands_; }

 private:
  std::vector<ScriptCommand> commands_;
};

}  // namespace mox
