#include "course/gorrin_edit_share.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "core/save_keys.h"
#include "course/course_string.h"
#include "harness/test_game.h"
#include "platform/ui/ui_text.h"

namespace {

using mox::testing::TestGame;

struct Share : ::testing::Test {
  TestGame game;
  void SetUp() override {
    game.store().SetInt(save_keys::kMakeData, 2);
    ASSERT_TRUE(game.LoadSceneJson(R"({"entities": [
      {"name": "Message", "rect": {}, "text": {"text": ""}},
      {"name": "Share", "behaviours": [{"type": "GorrinEditShare", "fields": {"message": "Message"}}]}]})",
                                   "CourseMakeSet"));
    game.RunFrames(1);
  }
  GorrinEditShare& S() { return *game.Find("Share").Get<GorrinEditShare>(); }
  std::string Clipboard() {
    char* text = SDL_GetClipboardText();
    std::string s = text ? text : "";
    SDL_free(text);
    return s;
  }
  std::string Said() { return game.Find("Message").Component<mox::UiText>()->text; }
};

TEST_F(Share, CopiesTheSlotWholeOrAsItsShortCorner) {
  std::string full(course::kFullLength, '0');
  full[20] = '1';   // outside the corner
  full[319] = '5';  // (19, 1): inside it
  game.store().SetString(save_keys::Make(2), full);
  S().GorrinShare();
  EXPECT_EQ(Clipboard(), full);
  S().GorrinShareOne();
  const std::string corner = Clipboard();
  ASSERT_EQ(corner.size(), 260u);
  EXPECT_EQ(corner[20 + 19], '5');
  EXPECT_EQ(corner.find('1'), std::string::npos);
  EXPECT_EQ(Said(), GorrinEditShare::kCopiedShort);
}

TEST_F(Share, APastedCourseGoesIntoThePasteSlotAndAnythingElseIsRefusedWithoutTouchingIt) {
  const std::string course(260, '1');
  SDL_SetClipboardText((course + "\n").c_str());
  S().Paste();
  EXPECT_EQ(game.store().GetString(save_keys::Make(10000), "none"), course);
  for (const std::string& junk :
       {std::string("hello"), std::string(1 << 20, '1'), std::string(259, '1') + "\x7f"}) {
    SDL_SetClipboardText(junk.c_str());
    S().Paste();
    EXPECT_EQ(game.store().GetString(save_keys::Make(10000), "none"), course);
    EXPECT_NE(Said(), GorrinEditShare::kPasted);
  }
  S().SaveEditt("not a course");
  EXPECT_EQ(game.store().GetString(save_keys::Make(2), "none"), "none");
}

}  // namespace
