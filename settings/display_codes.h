#pragma once
// The resolution codes stored under "SCREEN", with the size each stands for and the line each logs when
// chosen. Code 4 stands for the computer's own screen, whose size is not fixed.
#include <optional>

namespace display_codes {

inline constexpr int kCode4_3 = 0;
inline constexpr int kCode16_9 = 1;
inline constexpr int kCode16_9_H = 2;
inline constexpr int kCode16_9_L = 3;
inline constexpr int kCodeComputerScreen = 4;
inline constexpr int kCode2_1 = 5;
inline constexpr int kCode21_9 = 6;

struct Size {
  int width;
  int height;
};

// The fixed size of CODE; none for code 4 and for values outside 0 to 6.
inline std::optional<Size> FixedSize(int code) {
  switch (code) {
    case kCode4_3:
      return Size{800, 600};
    case kCode16_9:
      return Size{1280, 720};
    case kCode16_9_H:
      return Size{1920, 1080};
    case kCode16_9_L:
      return Size{960, 540};
    case kCode2_1:
      return Size{2160, 1080};
    case kCode21_9:
      return Size{2560, 1080};
    default:
      return std::nullopt;
  }
}

inline constexpr const char* kLogComputerScreen = "ChangeSetComputerScreen";

}  // namespace display_codes
