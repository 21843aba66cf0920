#include "core/new_game_confirm.h"

#include "core/call_stage1_script.h"
#include "core/save_level_script.h"
#include "core/scene_names.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui_system.h"

void NewGameConfirm::Ask(int mode) {
  mode_ = mode;
  if (SaveLevelScript::Continue == scenes::kNoContinuePoint) {
    Start(mode);
    return;
  }
  if (mox::Entity* m = modes.Get()) m->SetActive(false);
  if (mox::Entity* p = panel.Get()) p->SetActive(true);
  auto* ui = GetEngine().System<mox::UiSystem>();
  if (mox::Entity* f = focus.Get(); f && ui) ui->SetFocus(f);
}

void NewGameConfirm::Confirm() {
  Start(mode_);
}

void NewGameConfirm::Cancel() {
  if (mox::Entity* p = panel.Get()) p->SetActive(false);
  if (mox::Entity* m = modes.Get()) m->SetActive(true);
}

// One new game per visit, however often the buttons are pressed before the load.
void NewGameConfirm::Start(int mode) {
  if (started_) return;
  mox::Entity* holder = newGame.Get();
  auto* stage1 = holder ? holder->Get<CallStage1Script>() : nullptr;
  if (!stage1) return;
  started_ = true;
  stage1->StringArgFunction(mode);
}
