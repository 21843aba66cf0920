#pragma once
// The first scene's start-up, one sequence from top to bottom: switches the Joy-Con interface on 0.5 s
// after the start, offers the right Joy-Con on a panel 0.5 s later when one was found (its buttons call
// Call or CallandJoyconON), and otherwise 0.3 s after that loads the start-up screen asynchronously,
// showing the load's progress on a bar.
#include <memory>

#include "platform/engine/behaviour.h"
#include "platform/engine/entity_ref.h"

namespace mox {
struct SceneLoadOperation;
}

class CallstartupScript : public mox::Behaviour {
 public:
  std::shared_ptr<const mox::SceneLoadOperation> async;  // the load of the start-up screen, once begun
  mox::EntityRef Slider;                                 // the progress bar (a slider over 0..1)
  mox::EntityRef joyconManager;                          // the entity that carries the Joy-Con interface
  mox::EntityRef JoyConM;                                // switched on to run the Joy-Con scan
  mox::EntityRef joyconPanel;

  void Start() override;

  void Call();
  void CallandJoyconON();

 private:
  mox::Task StartUp();
  void JoyconLoad();
  // True when a right Joy-Con was found and the panel offering it is shown.
  bool StartUpWait();
  mox::Task LoadStartup();
};
