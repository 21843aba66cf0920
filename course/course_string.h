#pragma once
// The one text form of a course: one character per cell, character code 48 + block identifier. The full
// form (12001 characters) is every cell of rows 0 to 39, row by row from the bottom, then the background
// choice in cell (0, 40); the short form (260 characters) is the bottom-left 20 × 13 corner.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace course {

inline constexpr int kWidth = 300;
inline constexpr int kHeight = 41;  // row 40 holds only the background choice
inline constexpr int kCourseRows = 40;
inline constexpr int kShortWidth = 20;
inline constexpr int kShortRows = 13;
inline constexpr std::size_t kFullLength = kWidth * kCourseRows + 1;
inline constexpr std::size_t kShortLength = kShortWidth * kShortRows;
inline constexpr int kCodeOffset = 48;
inline constexpr int kBackgroundX = 0;
inline constexpr int kBackgroundY = kCourseRows;

// Cells x first, identifiers as read: a character that names no block keeps its value, so that the next
// save writes it back unchanged.
class CourseGrid {
 public:
  int At(int x, int y) const { return cells_[Index(x, y)]; }
  void Set(int x, int y, int id) { cells_[Index(x, y)] = id; }
  int Background() const { return At(kBackgroundX, kBackgroundY); }
  static bool Inside(int x, int y) { return x >= 0 && y >= 0 && x < kWidth && y < kHeight; }

 private:
  static std::size_t Index(int x, int y) { return std::size_t(x) * kHeight + std::size_t(y); }
  std::array<int, kWidth * kHeight> cells_{};
};

// The row width a string is read with: 20 for exactly the short form's length, else 300.
int ReadingWidth(std::string_view text);
// Character i goes to cell (i mod w, i div w); what lies beyond the grid is ignored, cells not covered stay
// 0.
CourseGrid ReadCourse(std::string_view text);
// The full form of every cell, background included.
std::string WriteCourse(const CourseGrid& grid);
// A short-form string unchanged, else columns 0 to 19 of rows 0 to 12 of the text read as full rows.
std::string ShortForm(std::string_view text);
// Why TEXT pasted by a player is not a course (the message shown), or nothing when it is one. Surrounding
// white space is not part of the course; see TrimPasted.
std::optional<std::string> PastedCourseProblem(std::string_view text);
std::string_view TrimPasted(std::string_view text);

inline constexpr const char* kPasteWrongLength =
    "Not a course: a course text has 12001 characters (or 260 for a corner).";
inline constexpr const char* kPasteForeignCharacter =
    "Not a course: it holds characters that no course cell can hold.";
inline constexpr const char* kPasteEmpty = "The clipboard holds no text.";

}  // namespace course
