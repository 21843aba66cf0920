#pragma once
// Makes the installation's user ID from the local date and time, once: an ID already stored is kept.
#include <ctime>
#include <string>

#include "platform/engine/behaviour.h"

class IDmaker : public mox::Behaviour {
 public:
  void Start() override;
};

// The user ID for the local time LOCAL, AAAA-DDEE-BBCC: A minute*100 + year*2 - 2100 (one leading zero
// below 1000), D month*4 + 12, E hour*3 + 10, B day*3 - 1 and C second (two digits each).
std::string UserIdAt(const std::tm& local);
