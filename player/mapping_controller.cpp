#include "player/mapping_controller.h"

#include <string>

#include "core/save_keys.h"
#include "core/text_display.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_system.h"

namespace {
const char* const kPrompts[] = {"１：ジャンプ/泳ぐ", "２：攻撃", "３：ダッシュ", "割り当て完了！！"};
}

void MappingController::Start() {
  ShowPrompt();
}

void MappingController::Update() {
  auto* input = GetEngine().System<mox::Input>();
  if (!input) return;
  if (input->GetKeyDown("Escape"))
    if (mox::Entity* e = leave.Get())
      if (auto* button = e->Component<mox::UiButton>()) button->Submit();
  if (nowMapping >= kSteps) return;
  for (int b = 0; b < kPadButtons; ++b) {
    if (!input->GetButtonDown(std::to_string(b))) continue;
    GetEngine().Store().SetInt(save_keys::Mapped(nowMapping), b);
    ++nowMapping;
  }
  ShowPrompt();
  if (nowMapping < kSteps) return;
  if (mox::Entity* done = whenDone.Get()) {
    done->SetActive(true);
    if (auto* ui = GetEngine().System<mox::UiSystem>()) ui->SetFocus(done);
  }
}

void MappingController::ShowPrompt() {
  if (mox::Entity* text = Mtext.Get()) ShowText(*text, kPrompts[nowMapping < kSteps ? nowMapping : kSteps]);
}
