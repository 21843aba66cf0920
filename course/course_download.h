#pragma once
// The browser of online courses: pages of five courses in one of three orders, and a look-up by course
// ID. Each course shown is copied into its download slot (10001 to 10005 for the rows of a page, 10006 for
// the search result), where it is previewed and played like an own course. Finds run in the background:
// the loading cover shows while a page is on its way, and stays, with the failure in the first two rows,
// when it cannot be fetched. Main thread only.
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/entity_ref.h"
#include "platform/online/online_error.h"
#include "platform/online/online_record.h"

class CourseDownload : public mox::Behaviour {
 public:
  static constexpr const char* kClass = "OnlineCourse";
  static constexpr int kPageRows = 5;
  static constexpr int kSearchRow = 6;
  static constexpr int kFirstSlot = 10000;
  static constexpr const char* kFailed = "取得できませんでした…";
  static constexpr const char* kFailedCheck = "接続を確認してね";
  static constexpr const char* kOrderFields[] = {"UploadTime", "star", "play"};
  static constexpr const char* kOrderLabels[] = {"新着順", "人気順", "プレイ回数順"};
  static constexpr const char* kAuthorPrefix = "作者:";
  static constexpr const char* kStarPrefix = "☆評価:";

  // Elements 0 to 4 the page rows, 5 the search result.
  std::vector<mox::EntityRef> stagename;
  std::vector<mox::EntityRef> username;
  std::vector<mox::EntityRef> star;
  std::vector<mox::EntityRef> UIpanel;
  mox::EntityRef loadingcanvas;
  mox::EntityRef next;
  mox::EntityRef back;
  mox::EntityRef narabi;
  mox::EntityRef inputField;
  mox::EntityRef SearchPanel;
  mox::EntityRef SearchResult;
  int page = 0;
  int ordermode = 0;
  int saveslot = 0;

 private:
  // The store answers on several workers, in any order: only the answer to the latest page or search
  // asked for is shown.
  int pagesAsked_ = 0;
  int searchesAsked_ = 0;

 public:
  void Start() override;
  void Update() override;

  void PageChange(int i);
  void LoadingCourseData();
  void NarabiChange();
  void SearchOn(bool a);
  void IdSearch();

 private:
  // SHOW_PANELS: a page fetched on request shows the panels of its rows; the first one leaves them be.
  void FetchPage(bool showPanels);
  void PageFetched(const std::vector<mox::OnlineRecord>& records,
                   const std::optional<mox::OnlineError>& error, bool showPanels);
  // Writes row K (1 to 6) of the save store and the labels from RECORD.
  void FillRow(int k, const mox::OnlineRecord& record);
};
