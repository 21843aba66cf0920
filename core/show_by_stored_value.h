#pragma once
// Shows or hides an entity by comparing a stored value with the one set in the scene.
#include <string>

#include "platform/engine/behaviour.h"
#include "platform/engine/entity_ref.h"

class SaveStoreの内容でデストロイ : public mox::Behaviour {
 public:
  bool INT = true;
  std::string KEY;
  int INT比較 = 0;
  std::string STRING比較 = "0";
  bool TF = true;
  mox::EntityRef des;

  void Start() override;
};
