#include "platform/services/share_sheet.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/render/screen_fixture.h"
#include "platform/ui/ui_text.h"

namespace mox {
namespace {

using testing::Receiver;
using testing::ScreenFixture;

constexpr const char* kStorePage = "https://moxquest.example/store";

struct ShareSheetTest : ScreenFixture {
  ShareSheetTest() {
    data.Write("build_settings.json",
               std::string(R"({"storePageLink": ")") + kStorePage +
                   R"(", "adsGameId": "g1", "rewardedVideoSeconds": 5, "adsNeverReady": false})");
    data.Write("scenes/A.json", R"({"entities": [{"name": "Below", "behaviours": [{"type": "Receiver"}],
      "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}, "image": {"colour": "green"},
      "button": {"onClick": {"behaviour": "Receiver", "method": "Ping"}}}]})");
    Boot();
    EXPECT_TRUE(game->LoadScene("A"));
    game->RunFrames(1);
  }
  ShareSheet& Sheet() {
    ShareSheet* sheet = FindShareSheet(engine());
    EXPECT_NE(sheet, nullptr);
    return *sheet;
  }
  std::string Shown(const std::string& part) {
    return engine().Find("Share " + part)->Component<UiText>()->text;
  }
  std::string ClipboardText() {
    char* text = SDL_GetClipboardText();
    std::string out = text ? text : "";
    SDL_free(text);
    return out;
  }
};

TEST_F(ShareSheetTest, CopyPutsTheTextATabAndTheLinkOnTheClipboard) {
  ASSERT_TRUE(SDL_WasInit(SDL_INIT_VIDEO)) << "the window opens SDL's video, which the clipboard needs";
  const std::string text =
      "【モックス探検記 v.1.0】Moxさんが\nNORMALモードをクリアしました!\n#モックス探検記 #MoxQuest ";
  const struct {
    const char* link;
    const char* expected;
  } cases[] = {{"https://moxquest.example/course?id=12", "https://moxquest.example/course?id=12"},
               {"", kStorePage}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.link);
    SDL_SetClipboardText("before");
    Sheet().Share(text, c.link);
    game->RunFrames(1);
    EXPECT_EQ(Shown("Text"), text);
    EXPECT_EQ(Shown("Link"), c.expected);
    EXPECT_EQ(ClipboardText(), "before") << "copied before Copy was used";
    ClickAt(CentreOf("Share Copy"));
    EXPECT_EQ(ClipboardText(), text + "\t" + c.expected);
    EXPECT_EQ(Shown("Status"), "Copied to the clipboard");
    ClickAt(CentreOf("Share Close"));
    EXPECT_FALSE(ui().ControlCentre("Share Copy")) << "Close left the sheet on the screen";
  }
  EXPECT_TRUE(engine().Find("Below")->Get<Receiver>()->calls.empty())
      << "the sheet's clicks reached the game";
}

TEST_F(ShareSheetTest, OpenLinkShowsTheLinkInTheBrowserAndNothingElse) {
  const struct {
    const char* link;
    const char* logged;
    const char* status;
  } cases[] = {{"", "would open https://moxquest.example/store", "Opened in your browser"},
               {"https://moxquest.example/course?id=12", "would open https://moxquest.example/course?id=12",
                "Opened in your browser"},
               {"file:///etc/passwd", "refused a link that is not a web link", "Could not open the link"}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.link);
    SDL_SetClipboardText("before");
    Sheet().Share("text", c.link);
    game->RunFrames(1);
    ClickAt(CentreOf("Share Open"));
    EXPECT_TRUE(game->log().Contains(c.logged));
    EXPECT_EQ(Shown("Status"), c.status);
    EXPECT_EQ(ClipboardText(), "before") << "opening the link copies nothing";
    ClickAt(CentreOf("Share Close"));
  }
}

TEST_F(ShareSheetTest, WhileTheSheetShowsTheGameBelowGetsNoClicks) {
  Sheet().Share("text", "");
  game->RunFrames(1);
  auto& calls = engine().Find("Below")->Get<Receiver>()->calls;
  ClickAt({3, 3});
  ClickAt({float(kWidth) / 2, float(kHeight) / 2});
  EXPECT_TRUE(calls.empty());
  ClickAt(CentreOf("Share Close"));
  ClickAt({3, 3});
  EXPECT_EQ(calls, std::vector<std::string>{"Ping()"});
}

TEST_F(ShareSheetTest, TheSheetSurvivesASceneLoad) {
  Sheet().Share("text", "");
  game->RunFrames(1);
  ASSERT_TRUE(game->LoadScene("A"));
  game->RunFrames(1);
  EXPECT_TRUE(ui().ControlCentre("Share Close")) << "the scene load took the sheet away";
  ClickAt(CentreOf("Share Close"));
  EXPECT_FALSE(ui().ControlCentre("Share Close"));
}

}  // namespace
}  // namespace mox
