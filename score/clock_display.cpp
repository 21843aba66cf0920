/*
 * Pads seconds below ten, so 3 minutes 7 seconds shows as 3:07.
 */
#include "score/clock_display.h"

#include "core/text_display.h"
#include "score/timer_script.h"

void ClockDisplay::Update() {
  const int s = TimerScript::outputsecond;
  ShowText(GetEntity(), std::to_string(TimerScript::minute) + ":" + (s < 10 ? "0" : "") + std::to_string(s));
}
