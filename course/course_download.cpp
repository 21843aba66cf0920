#include "course/course_download.h"

#include "core/save_keys.h"
#include "core/text_display.h"
#include "course/online_counter_raise.h"
#include "platform/engine/engine.h"
#include "platform/online/online_store.h"
#include "platform/ui/ui_input_field.h"

namespace {

void SetShown(const mox::EntityRef& ref, bool shown) {
  if (mox::Entity* e = ref.Get()) e->SetActive(shown);
}

void SetLabel(const std::vector<mox::EntityRef>& labels, int index, const std::string& text) {
  if (index < static_cast<int>(labels.size()))
    if (mox::Entity* e = labels[index].Get()) ShowText(*e, text);
}

// Calls FN on the browser on ENTITY if it is still there when an answer comes.
template <class F>
auto OnBrowser(mox::EntityRef entity, F fn) {
  return [entity, fn](std::vector<mox::OnlineRecord> records, std::optional<mox::OnlineError> error) {
    if (mox::Entity* e = entity.Get())
      if (auto* browser = e->Get<CourseDownload>()) fn(*browser, records, error);
  };
}

}  // namespace

void CourseDownload::Start() {
  SendWaitingRaises(GetEngine());
  SetShown(loadingcanvas, true);
  FetchPage(false);
}

void CourseDownload::Update() {
  SetShown(back, page != 0);
}

void CourseDownload::PageChange(int i) {
  page += i;
  SetShown(loadingcanvas, true);
  for (int row = 0; row < kPageRows && row < static_cast<int>(UIpanel.size()); ++row)
    SetShown(UIpanel[row], false);
  Invoke("LoadingCourseData", 0);
}

void CourseDownload::LoadingCourseData() {
  FetchPage(true);
}

void CourseDownload::NarabiChange() {
  page = 0;
  SetShown(loadingcanvas, true);
  ordermode = ordermode >= 2 ? 0 : ordermode + 1;
}

void CourseDownload::SearchOn(bool a) {
  SetShown(SearchPanel, a);
}

void CourseDownload::IdSearch() {
  SetShown(SearchResult, false);
  auto* online = GetEngine().System<mox::OnlineStore>();
  if (!online) return;
  std::string id;
  if (mox::Entity* e = inputField.Get())
    if (auto* field = e->Component<mox::UiInputField>()) id = field->Text();
  mox::OnlineQuery query(kClass);
  query.WhereEqualTo("CID", id);
  const int asked = ++searchesAsked_;
  online->Find(query, OnBrowser(GetEntity().Ref(),
                                [asked](CourseDownload& browser, const auto& records, const auto& error) {
                                  if (asked != browser.searchesAsked_ || error || records.size() != 1) return;
                                  SetShown(browser.SearchResult, true);
                                  browser.FillRow(kSearchRow, records.front());
                                  if (kSearchRow - 1 < static_cast<int>(browser.UIpanel.size()))
                                    SetShown(browser.UIpanel[kSearchRow - 1], true);
                                }));
}

void CourseDownload::FetchPage(bool showPanels) {
  auto* online = GetEngine().System<mox::OnlineStore>();
  if (!online) return;
  mox::OnlineQuery query(kClass);
  if (ordermode >= 0 && ordermode <= 2) {
    query.OrderByDescending(kOrderFields[ordermode]);
    if (mox::Entity* label = narabi.Get()) ShowText(*label, kOrderLabels[ordermode]);
  }
  query.SetLimit(kPageRows + 1).SetSkip(int64_t{page} * kPageRows);
  const int asked = ++pagesAsked_;
  online->Find(
      query, OnBrowser(GetEntity().Ref(),
                       [showPanels, asked](CourseDownload& browser, const auto& records, const auto& error) {
                         if (asked == browser.pagesAsked_) browser.PageFetched(records, error, showPanels);
                       }));
}

void CourseDownload::PageFetched(const std::vector<mox::OnlineRecord>& records,
                                 const std::optional<mox::OnlineError>& error, bool showPanels) {
  if (error) {
    SetLabel(stagename, 0, kFailed);
    SetLabel(stagename, 1, kFailedCheck);
    return;
  }
  for (int k = 1; k <= kPageRows && k <= static_cast<int>(records.size()); ++k) {
    FillRow(k, records[k - 1]);
    if (showPanels && k - 1 < static_cast<int>(UIpanel.size())) SetShown(UIpanel[k - 1], true);
  }
  SetShown(next, records.size() == kPageRows + 1);
  SetShown(loadingcanvas, false);
}

void CourseDownload::FillRow(int k, const mox::OnlineRecord& record) {
  auto& store = GetEngine().Store();
  const std::string name = record.Get("CName").ToText();
  store.SetString(save_keys::OnlineCid(k), record.Get("CID").ToText());
  store.SetString(save_keys::OnlineCName(k), name);
  store.SetString(save_keys::OnlineName(k), record.Get("Name").ToText());
  store.SetInt(save_keys::OnlineStar(k), static_cast<int32_t>(record.Get("star").ToInt()));
  store.SetInt(save_keys::OnlinePlay(k), static_cast<int32_t>(record.Get("play").ToInt()));
  store.SetInt(save_keys::OnlineClear(k), static_cast<int32_t>(record.Get("clear").ToInt()));
  store.SetString(save_keys::OnlineUploadTime(k), record.Get("UploadTime").ToText());
  store.SetString(save_keys::Make(kFirstSlot + k), record.Get("Cdata").ToText());
  store.SetString(save_keys::MakeName(kFirstSlot + k), name);
  SetLabel(stagename, k - 1, name);
  SetLabel(username, k - 1, kAuthorPrefix + record.Get("Name").ToText());
  SetLabel(star, k - 1, kStarPrefix + std::to_string(record.Get("star").ToInt()));
  saveslot = kFirstSlot + k;
}
