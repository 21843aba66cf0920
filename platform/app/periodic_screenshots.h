#pragma once
// A PNG of the screen every so many seconds of unscaled game time (moxquest --screenshot-every S DIR), for
// watching a whole run afterwards: named by their number and the scene they show (000123-L23.png), so a
// folder lists them in the order they were taken. The drawing system's capture worker encodes and writes
// them; the frame never waits for the disk. Main thread.
#include <filesystem>
#include <string>

namespace mox {

class Engine;

class PeriodicScreenshots {
 public:
  PeriodicScreenshots(std::filesystem::path folder, double everySeconds);

  // Before a frame of FRAME_SECONDS: asks for a shot of it when it brings the next shot's time. The scene
  // that frame draws is the active one (a new scene opens at a frame's end).
  void BeforeFrame(Engine& engine, double frameSeconds);
  int Taken() const { return taken_; }

  // The file name of shot NUMBER of SCENE; characters a file name should not hold become "_".
  static std::string FileName(int number, const std::string& scene);

 private:
  std::filesystem::path folder_;
  double every_;
  int taken_ = 0;
};

}  // namespace mox
