#include "course/course_string.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using course::CourseGrid;

// A string of N characters, each '0' except the ones given.
std::string Course(std::size_t n, std::initializer_list<std::pair<std::size_t, char>> marks) {
  std::string s(n, '0');
  for (auto [i, c] : marks) s[i] = c;
  return s;
}

struct ReadCase {
  const char* what;
  std::size_t length;
  std::size_t index;  // the marked character
  int x, y;           // the cell it lands on; -1: nowhere
};

class ReadingRule : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadingRule, PutsEachCharacterInItsCell) {
  const ReadCase c = GetParam();
  const CourseGrid grid = course::ReadCourse(Course(c.length, {{c.index, '7'}}));
  int found = 0;
  for (int x = 0; x < course::kWidth; ++x)
    for (int y = 0; y < course::kHeight; ++y)
      if (grid.At(x, y) == 7) {
        ++found;
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
      }
  EXPECT_EQ(found, c.x < 0 ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, ReadingRule,
    ::testing::Values(ReadCase{"char 299 ends row 0", course::kFullLength, 299, 299, 0},
                      ReadCase{"char 300 starts row 1", course::kFullLength, 300, 0, 1},
                      ReadCase{"char 12000 is the background", course::kFullLength, 12000, 0, 40},
                      ReadCase{"short: char 20 is (0, 1)", 260, 20, 0, 1},
                      ReadCase{"short: char 259 is (19, 12)", 260, 259, 19, 12},
                      ReadCase{"261 characters are read 300 to a row", 261, 260, 260, 0},
                      ReadCase{"a short string is read 300 to a row", 12, 11, 11, 0},
                      ReadCase{"beyond the grid is ignored", 300 * 41 + 5, 300 * 41 + 2, -1, -1}));

TEST(CourseString, AnEmptyStringIsAnEmptyCourseThatSavesAs12001Zeros) {
  const std::string saved = course::WriteCourse(course::ReadCourse(""));
  EXPECT_EQ(saved, std::string(12001, '0'));
}

TEST(CourseString, ForeignCharactersAreKeptAndWrittenBackUnchanged) {
  const std::string text = Course(course::kFullLength, {{5, 'z'}, {301, '#'}, {600, '\x01'}, {12000, '3'}});
  const CourseGrid grid = course::ReadCourse(text);
  EXPECT_EQ(grid.At(5, 0), 'z' - 48);
  EXPECT_EQ(grid.At(1, 1), '#' - 48) << "a character below '0' keeps its negative value";
  EXPECT_EQ(grid.Background(), 3);
  EXPECT_EQ(course::WriteCourse(grid), text);
}

TEST(CourseString, TheShortFormOfAFullCourseIsItsBottomLeftCornerAndLoadsBackThere) {
  std::string full(course::kFullLength, '0');
  for (std::size_t i = 0; i < full.size(); ++i) full[i] = char('0' + (i % 300 + i / 300) % 19);
  const std::string corner = course::ShortForm(full);
  ASSERT_EQ(corner.size(), course::kShortLength);
  const CourseGrid fullGrid = course::ReadCourse(full);
  const CourseGrid cornerGrid = course::ReadCourse(corner);
  for (int x = 0; x < course::kWidth; ++x)
    for (int y = 0; y < course::kHeight; ++y) {
      const bool inCorner = x < course::kShortWidth && y < course::kShortRows;
      ASSERT_EQ(cornerGrid.At(x, y), inCorner ? fullGrid.At(x, y) : 0) << x << "," << y;
    }
  EXPECT_EQ(course::ShortForm(corner), corner) << "a short form is copied unchanged";
}

struct PasteCase {
  const char* what;
  std::string text;
  const char* problem;  // nullptr: accepted
};

TEST(CourseString, PastedTextThatIsNotACourseIsNamedForWhatIsWrong) {
  const std::string full(course::kFullLength, '1');
  for (const PasteCase& c :
       {PasteCase{"full", full, nullptr}, PasteCase{"short", std::string(260, ';'), nullptr},
        PasteCase{"with a trailing line break", full + "\r\n", nullptr},
        PasteCase{"nothing", "  \n", course::kPasteEmpty},
        PasteCase{"one short", std::string(12000, '1'), course::kPasteWrongLength},
        PasteCase{"a megabyte", std::string(1 << 20, '1'), course::kPasteWrongLength},
        PasteCase{"a tab inside", Course(course::kFullLength, {{40, '\t'}}), course::kPasteForeignCharacter},
        PasteCase{"a wide character", "あ" + std::string(course::kShortLength - 3, '0'),
                  course::kPasteForeignCharacter}}) {
    SCOPED_TRACE(c.what);
    const auto problem = course::PastedCourseProblem(course::TrimPasted(c.text));
    EXPECT_EQ(problem.value_or("accepted"), c.problem ? c.problem : "accepted");
  }
}

}  // namespace
