#pragma once
// A parallax background layer: moves by the camera-motion signals times its speed (every frame, or every
// physics step when fixed), stands still while a miss is handled, and loses its speed at game over. A
// "loopobject" marker it overlaps makes it leap ahead by its wrap distances.
#include "platform/engine/behaviour.h"

class Scroll : public mox::Behaviour {
 public:
  bool _fixed = false;
  float scrollspeed = 1;
  float yokohaba = 0;
  float tatehaba = 0;
  bool YOKO = true;
  bool TATE = false;
  bool AUTO = false;

  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter(const mox::Contact& contact) override;

 private:
  void Step();
};
