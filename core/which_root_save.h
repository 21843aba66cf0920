#pragma once
// Records which route of a level was taken, or shows that route's picture.
#include <vector>

#include "platform/base/vec2.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/entity_ref.h"

class whichrootSave : public mox::Behaviour {
 public:
  int number = 0;
  int level = 2;
  bool MODE = false;
  std::vector<mox::TemplateRef> map;
  std::vector<float> mapxyz;  // x, y of the picture

  void Start() override;
};
