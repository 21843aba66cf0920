#pragma once
// A boss's life bar, on an interface rectangle: 20 units of width per life point. The boss announces its
// full life ("SetUIdata") and reports what is left after each counted hit ("SendUIdata"); a report of 0
// removes the bar with its frame and caption.
#include "platform/engine/behaviour.h"
#include "platform/engine/entity_ref.h"

class EnemyHpUI : public mox::Behaviour {
 public:
  static constexpr float kWidthPerLife = 20;
  static constexpr float kBarHeight = 87;
  static constexpr float kFrameMargin = 14;
  static constexpr float kFrameHeight = 100;

  mox::EntityRef back;  // the frame
  mox::EntityRef text;  // the caption

  void SetUIdata(int life);
  void SendUIdata(int life);
};
