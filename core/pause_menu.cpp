#include "core/pause_menu.h"

#include "core/scene_names.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/ui/ui_system.h"

namespace {
constexpr const char* kPauseKey = "Escape";
// The game pad's start, as the project binds it.
constexpr const char* kPauseButton = "7";
}  // namespace

void PauseMenu::Update() {
  auto* input = GetEngine().System<mox::Input>();
  if (!input || !(input->GetKeyDown(kPauseKey) || input->GetButtonDown(kPauseButton))) return;
  if (paused_)
    Resume();
  else
    Pause();
}

// A scene left while paused must not leave the next one frozen.
void PauseMenu::OnDisable() {
  if (paused_) GetEngine().GetTime().timeScale = 1;
  paused_ = false;
}

void PauseMenu::Pause() {
  paused_ = true;
  GetEngine().GetTime().timeScale = 0;
  if (mox::Entity* p = panel.Get()) p->SetActive(true);
  if (mox::Entity* c = controls.Get()) c->SetActive(false);
  auto* ui = GetEngine().System<mox::UiSystem>();
  if (mox::Entity* f = focus.Get(); f && ui) ui->SetFocus(f);
}

void PauseMenu::Resume() {
  paused_ = false;
  GetEngine().GetTime().timeScale = 1;
  if (mox::Entity* p = panel.Get()) p->SetActive(false);
}

void PauseMenu::ShowControls() {
  if (mox::Entity* c = controls.Get()) c->SetActive(!c->ActiveSelf());
}

void PauseMenu::BackToTitle() {
  Resume();
  GetEngine().LoadScene(scenes::kTitle);
}
