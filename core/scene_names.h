#pragma once
// The names of the scenes that behaviours load and compare. Story scenes are "Level" + level for the
// first scene of a level and "L" + level digit + section for the others; doors, level clears and retries
// build names from a prefix and a number.
#include <string>

namespace scenes {

// PREFIX followed by N. Appending (rather than "prefix" + to_string) keeps GCC 12's false -Wrestrict
// report on the temporary's copy out of optimised builds.
inline std::string Numbered(const char* prefix, int n) {
  std::string name = prefix;
  name += std::to_string(n);
  return name;
}

inline constexpr const char* kLoading = "LOADING";
inline constexpr const char* kStartup = "startup";
inline constexpr const char* kTitle = "Title";
inline constexpr const char* kClearedTitle = "ClearedTitle";
inline constexpr const char* kDebugTitle = "DebugTitle";
inline constexpr const char* kDebugMake = "debugmake";
inline constexpr const char* kOp = "OP";
inline constexpr const char* kTitleModeSelect = "TitleModeSelect";
inline constexpr const char* kTitleEndlessSelect = "TitleEndlessSelect";
inline constexpr const char* kTitleEditDataSelect = "TitleEditDataSelect";
inline constexpr const char* kTitleOnlineEditDataSelect = "TitleOnlineEditDataSelect";
inline constexpr const char* kSettings = "Settings";
inline constexpr const char* kControllerSettings = "ControllerSettings";
inline constexpr const char* kManual = "Manual";
inline constexpr const char* kSaveDelete = "SaveDelete";
inline constexpr const char* kLevel1 = "Level1";
inline constexpr const char* kNoContinuePoint = "L11";  // also the first section of level 1
inline constexpr const char* kLevel1Section2 = "L12";   // where the second start card leads
inline constexpr const char* kLevel2 = "Level2";        // the one next scene a beta build's goal orb keeps
// The first sections of levels 2 to 4, where a level track marked as level 1's stops.
inline constexpr const char* kLevel2Section1 = "L21";
inline constexpr const char* kLevel3Section1 = "L31";
inline constexpr const char* kLevel4Section1 = "L41";
inline constexpr const char* kBetaNext = "L999";
inline constexpr const char* kPractice = "L1000";
inline constexpr const char* kScoreClear1 = "L1001";
inline constexpr const char* kScoreClear2 = "L9999";
inline constexpr const char* kStage999 = "Stage999";
inline constexpr const char* kStage1 = "Stage1";
inline constexpr const char* kGameover = "gameover";
inline constexpr const char* kContinue = "Continue";
inline constexpr const char* kContinueAds = "ContinueAds";
inline constexpr const char* kGameoverContinue = "GameoverContinue";
inline constexpr const char* kGameoverContinueAds = "GameoverContinueAds";
inline constexpr const char* kResult = "RESULT";
inline constexpr const char* kCourseMakeSet = "CourseMakeSet";
inline constexpr const char* kCourseMakePlay = "CourseMakePlay";
inline constexpr const char* kCourseMakePlayOnline = "CourseMakePlayOnline";
inline constexpr const char* kCourseUpload = "CourseUpload";
inline constexpr const char* kCourseUploadFinish = "CourseUploadFinish";
inline constexpr const char* kSoundTest = "SoundTest";
inline constexpr const char* kRouteBCard = "Level20";  // the card of level 2's second route
inline constexpr const char* kRouteBActs = "Laaa";     // acts 2 and 3 of the second route, one scene
inline constexpr const char* kLevel4Boss = "L444";     // the runner and its dragon
inline constexpr const char* kLevel5Boss = "L51";      // the last boss
inline constexpr const char* kEnding = "L52";
inline constexpr const char* kEndlessStages[] = {"EndlessA", "EndlessB", "EndlessC", "EndlessD", "EndlessE"};
inline constexpr int kLevelCount = 6;  // cards "Level1" to "Level6"; "Level6" opens the ending

inline std::string Level(int n) {
  return Numbered("Level", n);
}
inline std::string Section(int n) {
  return Numbered("L", n);
}
inline std::string Retry(int n) {
  return Numbered("retry", n);
}

}  // namespace scenes
