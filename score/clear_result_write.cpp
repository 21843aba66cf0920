#include "score/clear_result_write.h"

#include <algorithm>
#include <ctime>

#include "core/call_stage1_script.h"
#include "core/os.h"
#include "core/save_keys.h"
#include "core/text_display.h"
#include "platform/engine/engine.h"
#include "platform/render/screen_capture.h"
#include "platform/render/sprite_library.h"
#include "platform/render/ui_image.h"
#include "score/hi_score_script.h"
#include "score/result_rating.h"
#include "score/timer_script.h"
#include "share/share_sequence.h"
#include "share/share_texts.h"

namespace {

void Show(const mox::EntityRef& ref, std::string text) {
  if (mox::Entity* e = ref.Get()) ShowText(*e, std::move(text));
}

}  // namespace

void ClearResultWrite::Start() {
  auto& store = GetEngine().Store();
  Playername = store.GetString(save_keys::kName, save_keys::kNameResultDefault);
  Show(NAME, "NAME:" + Playername);
  Show(VERSION, "v." + OS::Ver);
  score = float(store.GetInt(save_keys::kScore, 0));
  Level = store.GetInt(save_keys::kLevel, CallStage1Script::level);
  miss = store.GetInt(save_keys::kMiss, 0);
  M = TimerScript::minute;
  S = TimerScript::outputsecond;
  Show(TIME, "TIME:" + std::to_string(M) + "m " + std::to_string(S) + "s");
  Show(MISS, "MISS:" + std::to_string(miss));
  Hiscore = 0;
  Levelnow = ResultModeName(Level);
  if (const auto* best = HiScoreScript::BestOf(Level)) {
    Hiscore = float(store.GetInt(best->key, best->startingValue));
    Show(LEVEL, "LEVEL:" + Levelnow);
  }
  Show(SCORE, "SCORE:" + share_texts::General(score));
  Rate();
  ShowGrade();
  if (mox::Entity* badge = newRecord.Get()) badge->SetActive(score == Hiscore);
}

void ClearResultWrite::Rate() {
  auto& log = GetEngine().GetLog();
  const ResultRating r = RateRun(score, Hiscore, Level, miss, M);
  time100 = r.time100;
  score100 = r.score100;
  miss100 = r.miss100;
  Hyouka100 = r.Hyouka100;
  log.Info("Time100:" + share_texts::General(time100));
  if (r.newRecord) log.Info("newrecord");
  log.Info("score100:" + share_texts::General(score100));
  log.Info("miss100:" + share_texts::General(miss100));
  log.Info("得点100：" + share_texts::General(Hyouka100));
  log.Info("得点：" + std::to_string(r.index));
  const int grades = int(std::min(総合評価.size(), 総合評価アルファベット.size()));
  if (grades == 0) {
    log.Error("ClearResultWrite on \"" + GetEntity().Name() + "\": no grade table to show the grade from");
    i = 0;
    return;
  }
  i = std::clamp(r.index, 0, grades - 1);
  if (i != r.index)
    log.Info("grade index " + std::to_string(r.index) + " is " +
             (r.index < 0 ? "below the first" : "above the last") + " grade: shown as grade " +
             std::to_string(i));
  log.Info(GradeLetter());
  Show(figures, "Time " + share_texts::OneDecimal(time100) + " · Score " + share_texts::OneDecimal(score100) +
                    " · Misses " + share_texts::OneDecimal(miss100) + "\nAverage " +
                    share_texts::OneDecimal(Hyouka100) + " · Grade " + GradeLetter());
}

void ClearResultWrite::ShowGrade() {
  if (i < 0 || size_t(i) >= 総合評価.size()) return;
  mox::Entity* shown = 総合評価表示.Get();
  auto* image = shown ? shown->Component<mox::UiImage>() : nullptr;
  auto* sprites = GetEngine().System<mox::SpriteLibrary>();
  if (!image || !sprites) return;
  if (auto sprite = sprites->Find(総合評価[size_t(i)]))
    image->sprite = *sprite;
  else
    GetEngine().GetLog().Error("ClearResultWrite: no sprite \"" + 総合評価[size_t(i)] + "\" for grade " +
                               std::to_string(i));
}

std::string ClearResultWrite::GradeLetter() const {
  return i >= 0 && size_t(i) < 総合評価アルファベット.size() ? 総合評価アルファベット[size_t(i)] : "";
}

void ClearResultWrite::Share() {
  StartCoroutine(ShareSequence(GetEngine(), [this] { return ResultText(); }));
}

std::string ClearResultWrite::ResultText() const {
  return share_texts::ResultText({OS::Ver, Playername, Levelnow, M, S, score, miss, GradeLetter()});
}

void ClearResultWrite::SS() {
  StartCoroutine(ScreenShot());
}

mox::Task ClearResultWrite::ScreenShot() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const std::string name = share_texts::ScreenshotFileName(local);
  // The note of an earlier shot stays out of this one.
  Show(screenshotNote, "");
  const mox::EntityRef self = GetEntity().Ref();
  const bool asked =
      mox::CaptureScreen(GetEngine(), name, [self](bool written, const std::filesystem::path& file) {
        if (mox::Entity* e = self.Get())
          if (auto* result = e->Get<ClearResultWrite>()) result->ScreenshotWritten(written, file);
      });
  if (!asked) Show(screenshotNote, "The screenshot could not be taken.");
  co_await mox::EndOfFrame();
}

void ClearResultWrite::ScreenshotWritten(bool written, const std::filesystem::path& file) {
  Show(screenshotNote,
       written ? "Screenshot saved to " + file.string() : "The screenshot could not be saved.");
}
