#pragma once
// Stores the name typed into its text-entry field as the player name.
#include <string>

#include "platform/engine/behaviour.h"
#include "platform/engine/entity_ref.h"

class SaveUserNameScript : public mox::Behaviour {
 public:
  std::string name;
  mox::EntityRef inputField;  // the entity with the text-entry field; its own when empty

  void Namechange();
};
