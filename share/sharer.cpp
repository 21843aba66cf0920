#include "share/sharer.h"

#include "core/call_stage1_script.h"
#include "core/os.h"
#include "core/save_keys.h"
#include "platform/engine/engine.h"
#include "score/result_rating.h"
#include "score/timer_script.h"
#include "share/endless_run_record.h"
#include "share/share_sequence.h"
#include "share/share_texts.h"

void シェアするやつ::Start() {
  auto& store = GetEngine().Store();
  Playername = store.GetString(save_keys::kName, save_keys::kNameResultDefault);
  if (Endless) {
    ReadEndlessRun();
    GetEngine().GetLog().Info(EndlessText());
    return;
  }
  最終到達点 = store.GetString(save_keys::kLevelAct, save_keys::kLevelActShareDefault);
  score = float(store.GetInt(save_keys::kScore, 0));
  Level = store.GetInt(save_keys::kLevel, CallStage1Script::level);
  miss = store.GetInt(save_keys::kMiss, 0);
  M = TimerScript::minute;
  S = TimerScript::outputsecond;
  if (Level >= 0 && Level <= 3) Levelnow = ResultModeName(Level);
  GetEngine().GetLog().Info(StoryText());
}

void シェアするやつ::ReadEndlessRun() {
  score = EndlessRunRecord::到達距離;
  Level = EndlessRunRecord::ThisStageLevel;
}

std::string シェアするやつ::StoryText() const {
  return share_texts::StoryProgressText({OS::Ver, Playername, Levelnow, 最終到達点, M, S, score, miss, com});
}

std::string シェアするやつ::EndlessText() const {
  return share_texts::EndlessText(OS::Ver, Playername, Level, score);
}

void シェアするやつ::Share() {
  StartCoroutine(ShareSequence(GetEngine(), [this] { return StoryText(); }));
}

void シェアするやつ::ShareE() {
  if (Endless) {
    ReadEndlessRun();
    GetEngine().GetLog().Info(EndlessText());
  }
  StartCoroutine(ShareSequence(GetEngine(), [this] { return EndlessText(); }));
}
