#pragma once
// Joy-Cons through SDL2's game controller API and its HIDAPI Joy-Con driver (docs/joycon.md).
#include <memory>
#include <vector>

#include "platform/base/log.h"
#include "platform/joycon/joycon_device.h"

namespace mox {

// Turns SDL's HIDAPI Joy-Con driver on, and its combining of a left and a right Joy-Con into one controller
// and its vertical mode off, so that a lone right Joy-Con held sideways is a controller of its own. Takes
// effect for controllers SDL has not opened yet; the earlier the better. Any thread.
void SetSdlJoyconHints();

// Starts SDL's game controller subsystem (only that one) and opens every Joy-Con it reports (vendor 0x057E,
// product 0x2006 left or 0x2007 right), in SDL's order, with its accelerometer on. One reader thread then
// polls them every 4 ms, so a press shorter than a frame is still seen; it stops, and the subsystem is shut
// down again, when the last device is released. Main thread; blocks while SDL sets the controllers up.
std::vector<std::shared_ptr<JoyconDevice>> ScanSdlJoycons(Log& log);

}  // namespace mox
