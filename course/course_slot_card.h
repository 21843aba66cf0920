#pragma once
// One slot of the course-slot screen: the slot's course name and a miniature of its whole course, one
// small coloured rectangle per run of like cells.
#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/entity_ref.h"

class CourseSlotCard : public mox::Behaviour {
 public:
  int slot = 1;
  mox::EntityRef nameLabel;
  mox::EntityRef miniature;          // an interface rectangle the picture fills
  mox::TemplateRef cell;             // an interface rectangle with a plain image
  std::vector<std::string> colours;  // palette colour names by block identifier; "" draws nothing

  static constexpr int kCellsPerDot = 2;

  void Start() override;

  // How many rectangles the miniature was drawn with.
  int Dots() const { return dots_; }

 private:
  void DrawMiniature(const std::string& text);
  int dots_ = 0;
};
