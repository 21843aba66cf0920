/*
 * Start fixes the text, so a later change to OS::Ver does not reach it.
 */
#include "core/version_display.h"

#include "core/os.h"
#include "core/text_display.h"

void versionHyouzi::Start() {
  UI = Btext + OS::Ver + Atext;
}

void versionHyouzi::Update() {
  ShowText(GetEntity(), UI);
}
