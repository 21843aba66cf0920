#include "share/share_texts.h"

#include <cstdio>

namespace share_texts {

namespace {

constexpr const char* kTitleOpen = "【モックス探検記 v.";
constexpr const char* kHashtags = "\n#モックス探検記 #MoxQuest ";

}  // namespace

std::string General(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.7G", double(value));
  return text;
}

std::string OneDecimal(float value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.1f", double(value));
  return text;
}

std::string StoryProgressText(const StoryProgress& run) {
  return kTitleOpen + run.version + " ストーリーモード】" + run.playerName + "さんが" + run.modeName +
         "モードで" + run.actLabel + "まで到達しました!\n現在のタイム:" + std::to_string(run.minutes) + "分" +
         std::to_string(run.seconds) + "秒\nスコア:" + General(run.score) +
         "点\nミスした回数:" + std::to_string(run.misses) + "回" + run.comment + kHashtags;
}

std::string ResultText(const Result& run) {
  return kTitleOpen + run.version + "】" + run.playerName + "さんが" + run.modeName +
         "モードをクリアしました!\nクリアタイム:" + std::to_string(run.minutes) + "分" +
         std::to_string(run.seconds) + "秒\nスコア:" + General(run.score) +
         "点\nミスした回数:" + std::to_string(run.misses) + "回\n総合評価:『" + run.grade + "』" + kHashtags;
}

std::string EndlessText(const std::string& version, const std::string& playerName, int level, float metres) {
  return kTitleOpen + version + " エンドレスモード】" + playerName + "さんがLEVEL" + std::to_string(level) +
         "で" + OneDecimal(metres) + "m地点まで到達しました!" + kHashtags;
}

std::string ScreenshotFileName(const std::tm& local) {
  char stamp[64];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H.%M.%S", &local);
  return std::string("ScreenShot") + stamp + ".png";
}

}  // namespace share_texts
