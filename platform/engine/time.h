#pragma once
// Frame time in seconds. Scaled values follow the global time scale; unscaled ones do not.
namespace mox {

struct Time {
  // Scaled frame time (fixedDeltaTime inside FixedUpdate), capped at maxStepsPerFrame physics steps.
  float deltaTime = 0;
  float unscaledDeltaTime = 0;  // the real frame time, never capped
  double time = 0;              // scaled game time since start: the sum of the capped frame times
  double unscaledTime = 0;
  float timeScale = 1;  // 0 pauses physics steps and scaled waits
  float fixedDeltaTime = 0.02f;
  // How far game time has run past the last physics step, in steps (0..1): drawing places moving entities
  // this far between their poses at the last two steps.
  float stepFraction = 0;
  long frameCount = 0;
  bool inFixedStep = false;
};

}  // namespace mox
