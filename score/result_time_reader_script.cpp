/*
 * Copies the clock's shared minutes and seconds once, at start, without padding.
 */
#include "score/result_time_reader_script.h"

#include "core/text_display.h"
#include "score/timer_script.h"

void ResultTimeReaderScript::Start() {
  M = TimerScript::minute;
  S = TimerScript::outputsecond;
  ShowText(GetEntity(), std::to_string(M) + "m " + std::to_string(S) + "s");
}
