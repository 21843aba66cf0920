#include "course/course_download_play.h"

#include "core/save_keys.h"
#include "core/text_display.h"
#include "course/course_download.h"
#include "course/online_counter_raise.h"
#include "platform/engine/engine.h"

namespace {

constexpr float kMissDelay = 0.5f;
constexpr float kClearDelay = 1;

}  // namespace

void CourseDownloadPlay::OnEnable() {
  if (死んだとき) {
    Invoke("Miss", kMissDelay);
    return;
  }
  ShowStar();
  Invoke("Clear", kClearDelay);
}

void CourseDownloadPlay::Miss() {
  Raise(1, 0, 0, false);
}

void CourseDownloadPlay::Clear() {
  Raise(1, 1, 0, false);
}

void CourseDownloadPlay::Star() {
  if (starBusy_) return;
  Raise(0, 0, Starsend ? -1 : 1, true);
}

void CourseDownloadPlay::Raise(int plays, int clears, int stars, bool starRaise) {
  auto& engine = GetEngine();
  DataNumber = engine.Store().GetInt(save_keys::kMakeData, 0);
  CourseID = engine.Store().GetString(save_keys::OnlineCid(DataNumber - CourseDownload::kFirstSlot),
                                      save_keys::kOnlineCidDefault);
  if (!starRaise) {
    RaiseCounters(engine, {CourseID, plays, clears, stars});
    return;
  }
  starBusy_ = true;
  const mox::EntityRef self = GetEntity().Ref();
  RaiseCounters(engine, {CourseID, plays, clears, stars}, [self](bool accepted) {
    mox::Entity* entity = self.Get();
    auto* panel = entity ? entity->Get<CourseDownloadPlay>() : nullptr;
    if (!panel) return;
    panel->starBusy_ = false;
    if (!accepted) return;
    panel->Starsend = !panel->Starsend;
    panel->ShowStar();
  });
}

void CourseDownloadPlay::ShowStar() const {
  if (mox::Entity* label = starbutton.Get()) ShowText(*label, Starsend ? kTakeStar : kGiveStar);
}
