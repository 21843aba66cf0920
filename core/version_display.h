#pragma once
// Shows the build's version on its text element: Btext + OS.Ver + Atext, composed before the first frame
// (so it shows "ver" alone when it starts before OS has run) and written every frame.
#include <string>

#include "platform/engine/behaviour.h"

class versionHyouzi : public mox::Behaviour {
 public:
  std::string Btext = "ver";
  std::string Atext = "";
  std::string UI;

  void Start() override;
  void Update() override;
};
