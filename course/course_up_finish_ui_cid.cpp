#include "course/course_up_finish_ui_cid.h"

#include "core/os.h"
#include "core/save_keys.h"
#include "core/text_display.h"
#include "platform/engine/engine.h"
#include "share/share_sequence.h"

void CourseUpFinishUICID::Start() {
  auto& store = GetEngine().Store();
  User = store.GetString(save_keys::kName, save_keys::kNameDefault);
  CID = store.GetString(save_keys::kCid, save_keys::kCidDefault);
  Slotnumber = store.GetInt(save_keys::kMakeData, 0);
  Cname = store.GetString(save_keys::MakeName(Slotnumber), save_keys::kMakeNameDefault);
  if (mox::Entity* label = UI.Get()) ShowText(*label, CID);
}

void CourseUpFinishUICID::ShareC() {
  StartCoroutine(ShareSequence(GetEngine(), [this] { return ShareText(); }));
}

std::string CourseUpFinishUICID::ShareText() const {
  return "【モックス探検記 v." + OS::Ver + " コースエディットモード】" + User +
         "さんがコースを投稿しました！\nコース名:" + Cname + "\nコースID:" + CID +
         "\n#モックス探検記 #MoxQuest ";
}
