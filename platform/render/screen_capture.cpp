#include "platform/render/screen_capture.h"

#include "platform/engine/engine.h"
#include "platform/render/draw_system.h"

namespace mox {

bool IsPlainFileName(const std::string& name) {
  return !name.empty() && name != "." && name.find_first_of(std::string("/\\:\0", 4)) == std::string::npos &&
         name.find("..") == std::string::npos;
}

bool CaptureScreen(Engine& engine, const std::string& fileName,
                   std::function<void(bool written, const std::filesystem::path& file)> written) {
  if (!IsPlainFileName(fileName)) {
    engine.GetLog().Error("screen capture refused: \"" + fileName +
                          "\" is not a file name in the player's folder");
    return false;
  }
  DrawSystem* draw = engine.System<DrawSystem>();
  if (!draw) {
    engine.GetLog().Error("screen capture " + fileName + ": there is no screen");
    return false;
  }
  // The drawing system puts a relative name in the player's folder; the caller hears the full path.
  std::error_code ec;
  std::filesystem::path file = std::filesystem::absolute(engine.Options().userData / fileName, ec);
  if (ec) file = engine.Options().userData / fileName;
  if (written)
    draw->CaptureScreenshot(fileName, [file, written = std::move(written)](bool ok) { written(ok, file); });
  else
    draw->CaptureScreenshot(fileName);
  return true;
}

}  // namespace mox
