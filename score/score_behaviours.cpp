#include "score/score_behaviours.h"

#include "score/clock_display.h"
#include "score/coin_script.h"
#include "score/hi_score_script.h"
#include "score/hiscore_write.h"
#include "score/message_ui_script.h"
#include "score/particletest.h"
#include "score/result_time_reader_script.h"
#include "score/score_script.h"
#include "score/score_ui_evaluation.h"
#include "score/score_ui_number.h"
#include "score/timer_script.h"

void RegisterScoreBehaviours(mox::BehaviourRegistry& r) {
  r.Add<ScoreScript>("ScoreScript")
      .Field("oldscore", &ScoreScript::oldscore)
      .Field("time", &ScoreScript::time)
      .Field("scoreupper", &ScoreScript::scoreupper)
      .Method("ScoreUp", &ScoreScript::ScoreUp)
      .Method("ScoreUpNotUI", &ScoreScript::ScoreUpNotUI);
  r.AddSharedReset(&ScoreScript::ResetShared);
  r.Add<CoinScript>("CoinScript")
      .Field("getcoin", &CoinScript::getcoin)
      .Method("CoinUp", &CoinScript::CoinUp);
  r.AddSharedReset(&CoinScript::ResetShared);
  r.Add<TimerScript>("TimerScript")
      .Field("second", &TimerScript::second)
      .Field("Scene", &TimerScript::Scene)
      .Method("TimerReset", &TimerScript::TimerReset);
  r.AddSharedReset(&TimerScript::ResetShared);
  r.Add<HiScoreScript>("HiScoreScript").Field("Level", &HiScoreScript::Level);
  r.AddSharedReset(&HiScoreScript::ResetShared);
  r.Add<HiscoreWrite>("HiscoreWrite")
      .Field("easy", &HiscoreWrite::easy)
      .Field("normal", &HiscoreWrite::normal)
      .Field("hard", &HiscoreWrite::hard)
      .Field("chaos", &HiscoreWrite::chaos);
  r.Add<ResultTimeReaderScript>("ResultTimeReaderScript");
  r.Add<ClockDisplay>("ClockDisplay");
  r.Add<messageUIScript>("messageUIScript")
      .Field("anim", &messageUIScript::anim)
      .Field("_target", &messageUIScript::_target)
      .Field("キョリ", &messageUIScript::キョリ);
  r.Add<ScoreUInumber>("ScoreUInumber").Field("brack", &ScoreUInumber::brack);
  r.Add<ScoreUIevaluation>("ScoreUIevaluation")
      .Field("Cool", &ScoreUIevaluation::Cool)
      .Field("Great", &ScoreUIevaluation::Great)
      .Field("Fantastic", &ScoreUIevaluation::Fantastic)
      .Field("coolpoint", &ScoreUIevaluation::coolpoint)
      .Field("greatpoint", &ScoreUIevaluation::greatpoint)
      .Field("fantasticpoint", &ScoreUIevaluation::fantasticpoint);
  r.Add<particletest>("particletest");
}
