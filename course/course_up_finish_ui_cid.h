#pragma once
// The upload-finished screen: shows the course ID of the last upload screen opened, and ShareC() offers
// it on the share sheet with the course's name and the uploader's.
#include <string>

#include "platform/engine/behaviour.h"
#include "platform/engine/entity_ref.h"

class CourseUpFinishUICID : public mox::Behaviour {
 public:
  mox::EntityRef UI;
  std::string CID;
  std::string Cname;
  std::string User;
  int Slotnumber = 0;

  void Start() override;
  void ShareC();

  // What ShareC() offers.
  std::string ShareText() const;
};
