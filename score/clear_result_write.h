#pragma once
// The result screen of a cleared story run: the player's name, the version, the mode, the score, the play
// time and the misses, and the run's grade (result_rating.h) as a picture, computed once when the screen
// starts. Its buttons share the result (Share) and save a screenshot (SS) into the player's folder, whose
// path the screen shows once the file is written.
//
// The grade tables (`総合評価`, pictures "Sheet:frame", and `総合評価アルファベット`, letters) are indexed by
// the grade index. Runs of many minutes or misses give an index below the first grade and a large EASY
// score one above the last: such an index is moved to the nearest end of the tables, and the log says so.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/entity_ref.h"

class ClearResultWrite : public mox::Behaviour {
 public:
  // The six result lines.
  mox::EntityRef LEVEL;
  mox::EntityRef SCORE;
  mox::EntityRef TIME;
  mox::EntityRef MISS;
  mox::EntityRef VERSION;
  mox::EntityRef NAME;
  std::vector<std::string> 総合評価;
  std::vector<std::string> 総合評価アルファベット;
  mox::EntityRef 総合評価表示;    // its image shows the grade picture
  mox::EntityRef newRecord;       // shown only when the run set the mode's best score
  mox::EntityRef screenshotNote;  // a text: where the last screenshot was written
  mox::EntityRef figures;         // a text: the three figures and their average

  float score = 0;
  float Hiscore = 0;
  int Level = 0;
  int miss = 0;
  std::string Playername;
  std::string Levelnow;
  int i = 0;  // the grade index, within the tables
  float score100 = 0;
  float time100 = 0;
  float miss100 = 0;
  float Hyouka100 = 0;
  int M = 0;
  int S = 0;

  void Start() override;

  void Share();
  void SS();

  // The grade letter of the run; empty without a letter table.
  std::string GradeLetter() const;
  // What Share offers.
  std::string ResultText() const;

 private:
  void Rate();
  void ShowGrade();
  mox::Task ScreenShot();
  void ScreenshotWritten(bool written, const std::filesystem::path& file);
};
