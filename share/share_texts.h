#pragma once
// The texts the game shares: how far a story run got, a cleared run's result, an endless run's distance,
// and the name of a result screenshot. Each names the game with its title and two hashtags and ends with a
// space after the second one. Numbers are decimal without leading zeros; story and result scores are
// written as a 32-bit float in general format, the endless distance with exactly one decimal.
#include <ctime>
#include <string>

namespace share_texts {

// VALUE in general format: at most seven significant digits, so whole numbers below 10,000,000 are plain
// digits and larger ones read "1.234568E+07".
std::string General(float value);
// VALUE with exactly one decimal: 153.27 reads "153.3", 80 reads "80.0".
std::string OneDecimal(float value);

struct StoryProgress {
  std::string version;
  std::string playerName;
  std::string modeName;  // "EASY" ... "CHAOS", or empty
  std::string actLabel;  // the furthest point reached, "LEVEL1-Act2"
  int minutes = 0;
  int seconds = 0;
  float score = 0;
  int misses = 0;
  std::string comment;  // the screen's own words, right after the miss count
};
std::string StoryProgressText(const StoryProgress& run);

struct Result {
  std::string version;
  std::string playerName;
  std::string modeName;
  int minutes = 0;
  int seconds = 0;
  float score = 0;
  int misses = 0;
  std::string grade;  // the grade letter
};
std::string ResultText(const Result& run);

std::string EndlessText(const std::string& version, const std::string& playerName, int level, float metres);

// "ScreenShot" + the local date and time as "yyyy-MM-dd HH.mm.ss" + ".png".
std::string ScreenshotFileName(const std::tm& local);

}  // namespace share_texts
