#include "course/course_string.h"

#include <algorithm>

namespace course {

namespace {
// Every character a saved course can hold: codes from 48 up to the highest the editor ever writes, and
// the lower printable ones a course made elsewhere may carry. Anything wider than a byte, or a control
// character, would shift the cells after it.
bool CellCharacter(unsigned char c) {
  return c >= 0x21 && c < 0x7f;
}
}  // namespace

int ReadingWidth(std::string_view text) {
  return text.size() == kShortLength ? kShortWidth : kWidth;
}

CourseGrid ReadCourse(std::string_view text) {
  CourseGrid grid;
  const int width = ReadingWidth(text);
  const std::size_t end = std::min(text.size(), std::size_t(width) * kHeight);
  for (std::size_t i = 0; i < end; ++i) {
    const int x = int(i % std::size_t(width));
    const int y = int(i / std::size_t(width));
    grid.Set(x, y, int(static_cast<unsigned char>(text[i])) - kCodeOffset);
  }
  return grid;
}

std::string WriteCourse(const CourseGrid& grid) {
  std::string text(kFullLength, '0');
  for (std::size_t i = 0; i < kFullLength; ++i)
    text[i] = char(kCodeOffset + grid.At(int(i % kWidth), int(i / kWidth)));
  return text;
}

std::string ShortForm(std::string_view text) {
  if (text.size() == kShortLength) return std::string(text);
  std::string corner;
  corner.reserve(kShortLength);
  const std::size_t end = std::min(text.size(), std::size_t(kWidth) * kShortRows);
  for (std::size_t i = 0; i < end; ++i)
    if (i % kWidth < std::size_t(kShortWidth)) corner.push_back(text[i]);
  return corner;
}

std::string_view TrimPasted(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n";
  const std::size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

std::optional<std::string> PastedCourseProblem(std::string_view text) {
  if (text.empty()) return kPasteEmpty;
  if (text.size() != kFullLength && text.size() != kShortLength) return kPasteWrongLength;
  for (char c : text)
    if (!CellCharacter(static_cast<unsigned char>(c))) return kPasteForeignCharacter;
  return std::nullopt;
}

}  // namespace course
