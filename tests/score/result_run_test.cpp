#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>

#include "core/os.h"
#include "core/save_keys.h"
#include "core/scene_names.h"
#include "harness/test_game.h"
#include "platform/input/input.h"
#include "platform/input/input_script.h"
#include "platform/render/draw_system.h"
#include "platform/render/window.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_text.h"
#include "score/clear_result_write.h"
#include "score/timer_script.h"

namespace {

using mox::testing::TestGame;

struct ResultRun : ::testing::Test {
  TestGame game;
  // Boots as the game does, so that the surviving entities (the build's flags, the clock, the best scores)
  // exist, and stores a cleared run of MODE.
  void StoreClearedRun(int mode) {
    ASSERT_TRUE(game.LoadScene(scenes::kLoading));
    game.RunFrames(1);
    auto& store = game.store();
    store.SetString(save_keys::kName, "Pip");
    store.SetInt(save_keys::kLevel, mode);
    store.SetInt(save_keys::kScore, 300000);
    store.SetInt(save_keys::kNormalHigh, 300000);  // the best followed the score during play
    store.SetInt(save_keys::kMiss, 3);
    store.SetInt(save_keys::RootLevel(2), 1);
    TimerScript::minute = 12;
    TimerScript::outputsecond = 5;
  }
  void PlayScript() {
    std::ifstream file(std::string(MOX_SOURCE_DATA_DIR) + "/../tests/score/result_run.script");
    mox::DataErrors errors;
    auto script = mox::InputScript::Parse(file, "result_run.script", errors);
    ASSERT_TRUE(script) << (errors.empty() ? "" : errors[0].Text());
    game.engine().System<mox::Input>()->Play(std::move(*script));
  }
  std::string Clipboard() {
    char* text = SDL_GetClipboardText();
    std::string out = text ? text : "";
    SDL_free(text);
    return out;
  }
  std::vector<std::filesystem::path> Screenshots() {
    std::vector<std::filesystem::path> out;
    for (auto& f : std::filesystem::directory_iterator(game.userData()))
      if (f.path().filename().string().starts_with("ScreenShot") && f.path().extension() == ".png")
        out.push_back(f.path());
    return out;
  }
};

TEST_F(ResultRun, FromTheEndingToTheResultItsShareAScreenshotAndBackToTheTitle) {
  StoreClearedRun(1);
  ASSERT_TRUE(game.LoadScene(scenes::kEnding));
  PlayScript();
  // The ending holds the clock and waits for the player.
  game.RunSeconds(32.9);
  ASSERT_EQ(game.engine().ActiveScene(), scenes::kEnding);
  EXPECT_EQ(TimerScript::minute, 12);
  EXPECT_EQ(TimerScript::outputsecond, 5);
  EXPECT_EQ(game.Find("Thanks").Component<mox::UiText>()->colour.a, 1.0f) << "the ending's last words show";
  // Until the screenshot: the result screen is up.
  game.RunSeconds(3.4);
  ASSERT_EQ(game.engine().ActiveScene(), scenes::kResult);
  auto& result = *game.Find("Result").Get<ClearResultWrite>();
  const std::string expected =
      "【モックス探検記 v." + OS::Ver +
      "】PipさんがNORMALモードをクリアしました!\nクリアタイム:12分5秒\nスコア:300000点\n"
      "ミスした回数:3回\n総合評価:『S』\n#モックス探検記 #MoxQuest ";
  EXPECT_FALSE(OS::Ver.empty()) << "the build's version comes from the first scene";
  EXPECT_EQ(result.ResultText(), expected);
  EXPECT_EQ(Clipboard(), expected + "\thttps://moxquest.example/store");
  EXPECT_TRUE(game.log().Contains("browser: would open https://moxquest.example/store"));
  EXPECT_EQ(game.store().GetInt(save_keys::ModeStar(1), 0), 1) << "the clear is counted";
  EXPECT_EQ(game.store().GetInt(save_keys::kClearLevel, -1), 1);

  // The screenshot is written by a worker; its path shows once it is there.
  ASSERT_TRUE(game.RunUntil([&] { return !Screenshots().empty(); }, 0.5));
  game.engine().System<mox::DrawSystem>()->FinishCaptures();
  game.RunFrames(2);
  const auto shots = Screenshots();
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(game.Find("ScreenshotNote").Component<mox::UiText>()->text,
            "Screenshot saved to " + shots[0].string());
  SDL_Surface* png = IMG_Load(shots[0].string().c_str());
  ASSERT_NE(png, nullptr) << IMG_GetError();
  EXPECT_EQ(png->w, game.engine().System<mox::Window>()->Width());
  EXPECT_EQ(png->h, game.engine().System<mox::Window>()->Height());
  SDL_FreeSurface(png);

  game.RunSeconds(1.2);
  EXPECT_EQ(game.engine().ActiveScene(), scenes::kTitle);
}

TEST_F(ResultRun, APlayerWhoClearedHardGoesBackToTheClearedTitle) {
  StoreClearedRun(2);
  ASSERT_TRUE(game.LoadScene(scenes::kResult));
  game.RunFrames(1);
  game.Find("To Title").Component<mox::UiButton>()->Submit();
  game.RunFrames(1);
  EXPECT_EQ(game.engine().ActiveScene(), scenes::kClearedTitle);
  EXPECT_EQ(game.store().GetInt(save_keys::ModeStar(2), 0), 1);
}

}  // namespace
