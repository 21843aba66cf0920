#include "core/unread_save_notice.h"

#include <gtest/gtest.h>

#include "core/scene_names.h"
#include "harness/faulty_disk.h"
#include "harness/test_game.h"
#include "platform/ui/ui_text.h"

namespace {

using mox::testing::FaultyDisk;
using mox::testing::TempDir;
using mox::testing::TestGame;

TEST(UnreadSaveNotice, ShowsOnTheTitleOnlyWhileTheSaveFileCannotBeRead) {
  TempDir dir;
  {
    TestGame first({}, dir.path());
    first.store().SetString("SCENE", "L31");
    ASSERT_TRUE(first.store().Save());
  }
  for (const bool unreadable : {false, true}) {
    SCOPED_TRACE(unreadable ? "unreadable" : "readable");
    FaultyDisk disk("save.sqlite");
    if (unreadable) disk.Set(FaultyDisk::Fault::kReadError);
    TestGame game({}, dir.path());
    ASSERT_TRUE(game.LoadScene(scenes::kTitle));
    game.RunFrames(3);
    // Looked for among all entities: a hidden notice is inactive, out of reach of a plain Find.
    const mox::Entity* notice = nullptr;
    for (const mox::Entity* e : game.engine().AllEntities())
      if (e->Name() == "UnreadSaveNotice") notice = e;
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->ActiveInHierarchy(), unreadable);
    if (unreadable) {
      EXPECT_EQ(notice->Component<mox::UiText>()->text, UnreadSaveNotice::kText);
    }
  }
}

}  // namespace
