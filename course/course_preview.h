#pragma once
// A miniature of the course in the slot in use, with its name and, for a downloaded course, its online
// details. It is built whenever the behaviour is enabled, about a hundred cells a frame behind `loadUI`,
// one two-unit cell per block under `枠`; the miniature of a course previewed before goes first, whole.
#include <string>
#include <vector>

#include "course/course_string.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/coroutine.h"
#include "platform/engine/entity_ref.h"

class CoursePreview : public mox::Behaviour {
 public:
  static constexpr int kCellsPerFrame = 100;

  mox::EntityRef 枠;
  mox::EntityRef loadUI;
  // Cell templates by block identifier; an empty one draws nothing.
  std::vector<mox::TemplateRef> block;
  // Palette colour of each identifier's cell.
  std::vector<std::string> colours;
  bool online = false;
  mox::EntityRef CID;
  mox::EntityRef UserName;
  mox::EntityRef CName;
  mox::EntityRef Star;
  mox::EntityRef CRate;
  mox::EntityRef Time;
  mox::EntityRef CourseName;
  int DataNumber = 0;

  void OnEnable() override;

  // The clear-rate label for CLEARS of PLAYS, "  クリア率:" and two decimals and "%".
  static std::string RateText(int clears, int plays);

 private:
  mox::Task Build();
  void ShowOnline();
  void Place(int x, int y, int id);
  course::CourseGrid grid_;
};
