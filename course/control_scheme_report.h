#pragma once
// Reports the control scheme in use to the online store (class "Sousa"), one record per user ID. Nothing
// is shown; a failed find leaves the report unsent.
#include <string>

#include "platform/engine/behaviour.h"

class 情報収集 : public mox::Behaviour {
 public:
  static constexpr const char* kClass = "Sousa";

  std::string ID;
  int controlnumber = 0;
  std::string sousa;

  void Start() override;
};

// "Gyro" for scheme 0, "Soft" for 1, "error" for anything else.
std::string SousaName(int controlNumber);
