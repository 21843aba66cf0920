#pragma once
// Frame time in seconds. Scaled values follow the global time scale; unscaled ones do not.
namespace mox {

struct Time {
  float deltaTime = 0;  // scaled frame time (fixedDeltaTime inside FixedUpdate)
  float unscaledDeltaTime = 0;
  double time = 0;  // scaled game time since start
  double unscaledTime = 0;
  float timeScale = 1;  // 0 pauses physics steps and scaled waits
  float fixedDeltaTime = 0.02f;
  long frameCount = 0;
  bool inFixedStep = false;
};

}  // namespace mox
