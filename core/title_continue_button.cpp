#include "core/title_continue_button.h"

#include "core/os.h"
#include "core/scene_names.h"
#include "platform/engine/engine.h"

void タイトルからコンテニューがめん::Start() {
  ads = OS::And2;
}

void タイトルからコンテニューがめん::StringArgFunction() {
  GetEngine().LoadScene(ads ? scenes::kContinueAds : scenes::kContinue);
}
