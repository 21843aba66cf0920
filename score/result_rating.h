#pragma once
// The rating of a cleared story run: three figures on a common scale (play time, score, misses) and their
// average, whose tens give the grade index. Only whole minutes count for the time, and a score equal to the
// mode's best (a new record: the best follows the running score during play) earns a bonus. Computed in
// 32-bit floats, as the figures are logged and shown.
#include <cstddef>
#include <string>

struct ResultRating {
  float time100 = 0;
  float score100 = 0;
  float miss100 = 0;
  float Hyouka100 = 0;  // the average of the three
  int index = 0;        // floor(Hyouka100 / 10); may lie outside any grade table
  bool newRecord = false;
};

// MODE is the difficulty mode (0 EASY to 3 CHAOS); BEST the mode's stored best score.
ResultRating RateRun(float score, float best, int mode, int misses, int minutes);

// "EASY", "NORMAL", "HARD" or "CHAOS"; empty for any other mode.
std::string ResultModeName(int mode);
