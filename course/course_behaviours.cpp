#include "course/course_behaviours.h"

#include "course/cmake_autosc.h"
#include "course/control_scheme_report.h"
#include "course/course_download.h"
#include "course/course_download_play.h"
#include "course/course_make_manager.h"
#include "course/course_name_save.h"
#include "course/course_play_judge.h"
#include "course/course_preview.h"
#include "course/course_slot_card.h"
#include "course/course_up_finish_ui_cid.h"
#include "course/course_upload.h"
#include "course/gorrin_edit_share.h"
#include "course/id_maker.h"
#include "course/id_white.h"

void RegisterCourseBehaviours(mox::BehaviourRegistry& r) {
  r.Add<CourseMakeManager>("CourseMakeManager")
      .Field("set", &CourseMakeManager::set)
      .Field("mainCamera", &CourseMakeManager::mainCamera)
      .Field("範囲選択", &CourseMakeManager::範囲選択)
      .Field("cursor", &CourseMakeManager::cursor)
      .Field("blockLabel", &CourseMakeManager::blockLabel)
      .Field("blockNames", &CourseMakeManager::blockNames)
      .Field("recoveryPanel", &CourseMakeManager::recoveryPanel)
      .Field("autosaveSeconds", &CourseMakeManager::autosaveSeconds)
      .Field("block", &CourseMakeManager::block)
      .Field("BG", &CourseMakeManager::BG)
      .Field("solid", &CourseMakeManager::solid)
      .Field("選択音", &CourseMakeManager::選択音)
      .Field("設置音", &CourseMakeManager::設置音)
      .Field("変更音", &CourseMakeManager::変更音)
      .Field("セーブ音", &CourseMakeManager::セーブ音)
      .Method("BlockChange", &CourseMakeManager::BlockChange)
      .Method("ChangeBG", &CourseMakeManager::ChangeBG)
      .Method("SaveStage", &CourseMakeManager::SaveStage)
      .Method("UImovedown", &CourseMakeManager::UImovedown)
      .Method("UImoveup", &CourseMakeManager::UImoveup)
      .Method("UIsecchidown", &CourseMakeManager::UIsecchidown)
      .Method("UIsecchiup", &CourseMakeManager::UIsecchiup)
      .Method("UIsecchiexit", &CourseMakeManager::UIsecchiexit)
      .Method("Undo", &CourseMakeManager::Undo)
      .Method("Redo", &CourseMakeManager::Redo)
      .Method("Zoom", &CourseMakeManager::Zoom)
      .Method("PlayFromCursor", &CourseMakeManager::PlayFromCursor)
      .Method("Recover", &CourseMakeManager::Recover)
      .Method("DiscardRecovery", &CourseMakeManager::DiscardRecovery);
  r.Add<CourseNameSave>("CourseNameSave")
      .Field("inputField", &CourseNameSave::inputField)
      .Field("CourseName", &CourseNameSave::CourseName)
      .Method("CourseNamechange", &CourseNameSave::CourseNamechange);
  r.Add<CmakeAUTOSC>("CmakeAUTOSC")
      .Field("addvel", &CmakeAUTOSC::addvel)
      .Field("auto", &CmakeAUTOSC::autoOn)
      .Field("a", &CmakeAUTOSC::a);
  r.Add<GorrinEditShare>("GorrinEditShare")
      .Field("b", &GorrinEditShare::b)
      .Field("message", &GorrinEditShare::message)
      .Method("SaveEdit", &GorrinEditShare::SaveEdit)
      .Method("SaveEditt", &GorrinEditShare::SaveEditt)
      .Method("GorrinShare", &GorrinEditShare::GorrinShare)
      .Method("GorrinShareOne", &GorrinEditShare::GorrinShareOne)
      .Method("Paste", &GorrinEditShare::Paste);
  r.Add<CoursePlayJudge>("CoursePlayJudge")
      .Field("player", &CoursePlayJudge::player)
      .Field("missPanel", &CoursePlayJudge::missPanel)
      .Field("clearPanel", &CoursePlayJudge::clearPanel)
      .Field("missText", &CoursePlayJudge::missText)
      .Field("fallLine", &CoursePlayJudge::fallLine)
      .Field("clearDelay", &CoursePlayJudge::clearDelay)
      .Method("LifeDown", &CoursePlayJudge::LifeDown)
      .Method("LifeUp", &CoursePlayJudge::LifeUp);
  r.Add<CourseSlotCard>("CourseSlotCard")
      .Field("slot", &CourseSlotCard::slot)
      .Field("nameLabel", &CourseSlotCard::nameLabel)
      .Field("miniature", &CourseSlotCard::miniature)
      .Field("cell", &CourseSlotCard::cell)
      .Field("colours", &CourseSlotCard::colours);
  r.Add<IDmaker>("IDmaker");
  r.Add<IDwhite>("IDwhite").Field("ID", &IDwhite::ID);
  r.Add<CourseUpload>("CourseUpload")
      .Field("Coursename", &CourseUpload::Coursename)
      .Field("courseIdLabel", &CourseUpload::courseIdLabel)
      .Field("status", &CourseUpload::status)
      .Field("ID", &CourseUpload::ID)
      .Field("Slotnumber", &CourseUpload::Slotnumber)
      .Field("username", &CourseUpload::username)
      .Field("CourseID", &CourseUpload::CourseID)
      .Method("CourseUp", &CourseUpload::CourseUp);
  r.Add<CourseUpFinishUICID>("CourseUpFinishUICID")
      .Field("UI", &CourseUpFinishUICID::UI)
      .Field("CID", &CourseUpFinishUICID::CID)
      .Field("Cname", &CourseUpFinishUICID::Cname)
      .Field("User", &CourseUpFinishUICID::User)
      .Field("Slotnumber", &CourseUpFinishUICID::Slotnumber)
      .Method("ShareC", &CourseUpFinishUICID::ShareC);
  r.Add<情報収集>("情報収集")
      .Field("ID", &情報収集::ID)
      .Field("controlnumber", &情報収集::controlnumber)
      .Field("sousa", &情報収集::sousa);
  r.Add<CourseDownload>("CourseDownload")
      .Field("stagename", &CourseDownload::stagename)
      .Field("username", &CourseDownload::username)
      .Field("star", &CourseDownload::star)
      .Field("UIpanel", &CourseDownload::UIpanel)
      .Field("loadingcanvas", &CourseDownload::loadingcanvas)
      .Field("next", &CourseDownload::next)
      .Field("back", &CourseDownload::back)
      .Field("narabi", &CourseDownload::narabi)
      .Field("inputField", &CourseDownload::inputField)
      .Field("SearchPanel", &CourseDownload::SearchPanel)
      .Field("SearchResult", &CourseDownload::SearchResult)
      .Field("page", &CourseDownload::page)
      .Field("ordermode", &CourseDownload::ordermode)
      .Field("saveslot", &CourseDownload::saveslot)
      .Method("PageChange", &CourseDownload::PageChange)
      .Method("LoadingCourseData", &CourseDownload::LoadingCourseData)
      .Method("NarabiChange", &CourseDownload::NarabiChange)
      .Method("SearchOn", &CourseDownload::SearchOn)
      .Method("IdSearch", &CourseDownload::IdSearch);
  r.Add<CourseDownloadPlay>("CourseDownloadPlay")
      .Field("死んだとき", &CourseDownloadPlay::死んだとき)
      .Field("starbutton", &CourseDownloadPlay::starbutton)
      .Field("Starsend", &CourseDownloadPlay::Starsend)
      .Field("DataNumber", &CourseDownloadPlay::DataNumber)
      .Field("CourseID", &CourseDownloadPlay::CourseID)
      .Method("Miss", &CourseDownloadPlay::Miss)
      .Method("Clear", &CourseDownloadPlay::Clear)
      .Method("Star", &CourseDownloadPlay::Star);
  r.Add<CoursePreview>("CoursePreview")
      .Field("枠", &CoursePreview::枠)
      .Field("loadUI", &CoursePreview::loadUI)
      .Field("block", &CoursePreview::block)
      .Field("colours", &CoursePreview::colours)
      .Field("online", &CoursePreview::online)
      .Field("CID", &CoursePreview::CID)
      .Field("UserName", &CoursePreview::UserName)
      .Field("CName", &CoursePreview::CName)
      .Field("Star", &CoursePreview::Star)
      .Field("CRate", &CoursePreview::CRate)
      .Field("Time", &CoursePreview::Time)
      .Field("CourseName", &CoursePreview::CourseName)
      .Field("DataNumber", &CoursePreview::DataNumber);
}
