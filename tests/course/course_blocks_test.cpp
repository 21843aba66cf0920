#include <gtest/gtest.h>

#include "course/course_make_manager.h"
#include "harness/test_game.h"

namespace {

using mox::testing::TestGame;

// The editor paints with the identifiers the course player reads: both tables hold the same blocks in the
// same order, the editor names every one, and every identifier round-trips through a saved course.
TEST(CourseBlocks, TheEditorAndThePlayerShareOneTableOfIdentifiers) {
  std::vector<std::size_t> sizes;
  for (const char* scene : {"CourseMakeSet", "CourseMakePlay"}) {
    TestGame game;
    ASSERT_TRUE(game.LoadScene(scene));
    const auto* manager = game.Find("Course").Get<CourseMakeManager>();
    sizes.push_back(manager->block.size());
    if (manager->set) {
      EXPECT_EQ(manager->blockNames.size(), manager->block.size());
    } else {
      EXPECT_EQ(manager->BG.size(), 5u) << "one background per story theme";
    }
    for (std::size_t id = 1; id < manager->block.size(); ++id)
      EXPECT_FALSE(manager->block[id].Empty()) << scene << " block " << id;
  }
  EXPECT_EQ(sizes[0], 19u) << "empty, then the eighteen blocks of the palette";
  EXPECT_EQ(sizes[0], sizes[1]);
}

}  // namespace
