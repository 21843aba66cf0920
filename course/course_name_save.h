#pragma once
// Shows the name of the course in the slot in use and stores the name typed into its field. The name is
// held as the name of this behaviour's own entity.
#include "platform/engine/behaviour.h"
#include "platform/engine/entity_ref.h"

class CourseNameSave : public mox::Behaviour {
 public:
  int DataNumber = 0;
  mox::EntityRef inputField;
  mox::EntityRef CourseName;

  static constexpr const char* kLabelPrefix = "コース名:";

  void Start() override;
  void CourseNamechange();

 private:
  void Show();
};
