#pragma once
// Every key the game keeps in the save store, with the defaults its readers pass. Readers of one key may
// pass different defaults; each is named after its reader. Values are never deleted: erasing the save
// writes the start values back.
#include <cstdint>
#include <string>

namespace save_keys {

// Keys with a fixed name.
inline constexpr const char* kLevel = "LEVEL";                  // int: difficulty mode of the run
inline constexpr const char* kClearLevel = "CLEARLEVEL";        // int: highest mode cleared
inline constexpr const char* kScene = "SCENE";                  // string: continue point
inline constexpr const char* kLevelAct = "LEVELACT";            // string: act label of the continue point
inline constexpr const char* kContinueLevel = "ContinueLevel";  // string: restart scene after game over
inline constexpr const char* kScore = "Score";                  // int
inline constexpr const char* kCoin = "Coin";                    // int
inline constexpr const char* kMiss = "miss";                    // int
inline constexpr const char* kMinutes = "M";                    // int: run clock minutes
inline constexpr const char* kSeconds = "S";                    // float: run clock seconds below 60
inline constexpr const char* kEasyHigh = "EZhi";                // int
inline constexpr const char* kNormalHigh = "NOhi";              // int
inline constexpr const char* kHardHigh = "HAhi";                // int
inline constexpr const char* kChaosHigh = "CHhi";               // int
inline constexpr const char* kGyro = "Gyro";                    // float: tilt sensitivity
inline constexpr const char* kSoftKey = "SoftKey";              // int: control scheme 0, 1, 2
inline constexpr const char* kVSync = "vSync";                  // int: 1 turns vertical sync off
inline constexpr const char* kFull = "full";                    // int: 1 full screen
inline constexpr const char* kScreen = "SCREEN";                // int: resolution code 0 to 6
inline constexpr const char* kAds = "Ads";                      // int: rewarded-video continue outcome
inline constexpr const char* kName = "NAME";                    // string: player name
inline constexpr const char* kId = "ID";                        // string: user ID, "0" for none yet
inline constexpr const char* kCid = "CID";                      // string: course ID of the last upload
inline constexpr const char* kMakeData = "MakeData";            // int: course slot in use
inline constexpr const char* kJumpAssist = "JumpAssist";        // int: 1 forgiving jumps on
inline constexpr const char* kDeadZone = "DeadZone";            // float: game pad stick dead zone
// The player's sound levels, floats 0..1: every sound, the music, the sound effects.
inline constexpr const char* kVolumeMaster = "VolumeMaster";
inline constexpr const char* kVolumeMusic = "VolumeMusic";
inline constexpr const char* kVolumeEffects = "VolumeEffects";

// Defaults as the readers pass them.
inline constexpr int32_t kLevelDefault = 0;
inline constexpr int32_t kClearLevelDefault = 0;
inline constexpr const char* kSceneDefault = "L11";  // also "no continue point"
inline constexpr const char* kLevelActShareDefault = "！取得できませんでした！";
inline constexpr const char* kContinueLevelContinueDefault = "Stage1";  // continue screens
inline constexpr const char* kContinueLevelDisplayDefault = "Level1";   // continue-point display
inline constexpr int32_t kEasyHighDefault = 50000;
inline constexpr int32_t kNormalHighDefault = 250000;
inline constexpr int32_t kHardHighDefault = 500000;
inline constexpr int32_t kChaosHighDefault = 1500000;
inline constexpr float kGyroDefault = 1;
inline constexpr float kDeadZoneDefault = 0.2f;
// The pad buttons "Mapped0", "Mapped1" and "Mapped2" read before the player maps any: A, X and B, which the
// fixed bindings already jump, throw and dash with, so that an unmapped pad does not do all three on A.
inline constexpr int32_t kMappedDefault[3] = {0, 2, 1};
inline constexpr float kVolumeMasterDefault = 0.8f;
inline constexpr float kVolumeMusicDefault = 1;
inline constexpr float kVolumeEffectsDefault = 1;
inline constexpr const char* kNameDefault = "Mox";
inline constexpr const char* kNameResultDefault = "mox";  // result screen and share texts
inline constexpr const char* kIdDefault = "0";
inline constexpr const char* kCidDefault = "0000-0000-0000-0000";
inline constexpr const char* kOnlineCidDefault = "0000-0000-0000-0000";
inline constexpr const char* kMakeNameDefault = "NoName";
inline constexpr const char* kOnlineCNameDefault = "NoName";
inline constexpr const char* kOnlineNameDefault = "Mox";
inline constexpr const char* kOnlineUploadTimeDefault = "エラー";

// Names that switch hidden modes.
inline constexpr const char* kDebugTitleName = "Quill";
inline constexpr const char* kNoLevelMusicName = "ZeKPV";
inline constexpr const char* kExplosionVibrationName = "ヌカマリソテユナホ";

// Key families: a prefix joined with a number in decimal, without leading zeros.
inline std::string Make(int n) {
  return "Make" + std::to_string(n);
}
inline std::string MakeName(int n) {
  return "MakeName" + std::to_string(n);
}
inline std::string OnlineCid(int n) {
  return "OnlineCID" + std::to_string(n);
}
inline std::string OnlineCName(int n) {
  return "OnlineCName" + std::to_string(n);
}
inline std::string OnlineName(int n) {
  return "OnlineName" + std::to_string(n);
}
inline std::string OnlineStar(int n) {
  return "Onlinestar" + std::to_string(n);
}
inline std::string OnlinePlay(int n) {
  return "OnlinePlay" + std::to_string(n);
}
inline std::string OnlineClear(int n) {
  return "OnlineClear" + std::to_string(n);
}
inline std::string OnlineUploadTime(int n) {
  return "OnlineUploadTime" + std::to_string(n);
}
inline std::string Endless(int n) {
  return "Endless" + std::to_string(n);
}
inline std::string RootLevel(int level) {
  return "RootLevel" + std::to_string(level);
}
inline std::string ModeStar(int mode) {
  return "MODE" + std::to_string(mode) + "STAR";
}
inline std::string Mapped(int step) {
  return "Mapped" + std::to_string(step);
}
// string: the course editor's autosave of slot n while it is open, empty once the course is saved
inline std::string MakeRecovery(int n) {
  return "MakeRecovery" + std::to_string(n);
}
// int: the column a test play from the editor starts at, -1 for the course's own start
inline constexpr const char* kMakeTestColumn = "MakeTestColumn";
inline constexpr int32_t kMakeTestColumnDefault = -1;
// string: raises of online course counters that could not be sent yet, one "CID\tplays\tclears\tstars" a line
inline constexpr const char* kOnlinePendingRaises = "OnlinePendingRaises";

}  // namespace save_keys
