#pragma once
// The endless stages' best distances, one label per stage ("Hi:" and the metres), shown when the screen
// opens.
#include "platform/engine/behaviour.h"
#include "platform/engine/entity_ref.h"

class EndlessScoreWrite : public mox::Behaviour {
 public:
  static constexpr const char* kPrefix = "Hi:";

  mox::EntityRef l1;
  mox::EntityRef l2;
  mox::EntityRef l3;
  mox::EntityRef l4;
  mox::EntityRef l5;

  void Start() override;
};
