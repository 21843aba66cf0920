#include "score/result_rating.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kRecordBonus = 20;

}  // namespace

ResultRating RateRun(float score, float best, int mode, int misses, int minutes) {
  ResultRating r;
  r.time100 = std::min(150.0f - 2.5f * float(minutes), 150.0f);
  r.score100 = mode == 0 ? score / 5000.0f : score / 11000.0f / float(mode);
  r.newRecord = score == best;
  if (r.newRecord) r.score100 += kRecordBonus;
  if (misses <= 9)
    r.miss100 = 120.0f - 7.0f * float(misses);
  else if (misses <= 19)
    r.miss100 = 70.0f - 2.0f * float(misses);
  else
    r.miss100 = 50.0f - float(misses);
  r.Hyouka100 = (r.miss100 + r.score100 + r.time100) / 3.0f;
  r.index = int(std::floor(r.Hyouka100 / 10.0f));
  return r;
}

std::string ResultModeName(int mode) {
  static const char* const kNames[] = {"EASY", "NORMAL", "HARD", "CHAOS"};
  return mode >= 0 && mode < 4 ? kNames[mode] : "";
}
