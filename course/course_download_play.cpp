#include "course/course_download_play.h"

#include "core/save_keys.h"
#include "core/text_display.h"
#include "course/course_download.h"
#include "platform/engine/engine.h"
#include "platform/online/online_store.h"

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
  auto* online = engine.System<mox::OnlineStore>();
  if (!online) return;
  DataNumber = engine.Store().GetInt(save_keys::kMakeData, 0);
  CourseID = engine.Store().GetString(save_keys::OnlineCid(DataNumber - CourseDownload::kFirstSlot),
                                      save_keys::kOnlineCidDefault);
  if (starRaise) starBusy_ = true;
  mox::OnlineQuery query(CourseDownload::kClass);
  query.WhereEqualTo("CID", CourseID);
  const mox::EntityRef self = GetEntity().Ref();
  online->Find(query, [online, self, plays, clears, stars, starRaise](std::vector<mox::OnlineRecord> records,
                                                                      std::optional<mox::OnlineError> error) {
    mox::Entity* entity = self.Get();
    auto* panel = entity ? entity->Get<CourseDownloadPlay>() : nullptr;
    if (panel && starRaise) panel->starBusy_ = false;
    if (error || records.empty()) return;
    mox::OnlineRecord course = records.front();
    course.Set("play", course.Get("play").ToInt() + plays);
    course.Set("clear", course.Get("clear").ToInt() + clears);
    course.Set("star", course.Get("star").ToInt() + stars);
    online->Save(course);
    if (panel && starRaise) {
      panel->Starsend = !panel->Starsend;
      panel->ShowStar();
    }
  });
}

void CourseDownloadPlay::ShowStar() const {
  if (mox::Entity* label = starbutton.Get()) ShowText(*label, Starsend ? kTakeStar : kGiveStar);
}
