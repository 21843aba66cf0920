#include "score/score_ui_number.h"

#include <string>

#include "platform/engine/entity.h"
#include "platform/render/text_mesh.h"
#include "score/score_script.h"

namespace {
constexpr float kDelay = 0.02f;
}  // namespace

void ScoreUInumber::Start() {
  if (auto* t = GetEntity().Component<mox::TextMesh>(); t && brack) t->colour = {0, 0, 0, 1};
  StartCoroutine(Show());
}

mox::Task ScoreUInumber::Show() {
  if (auto* t = GetEntity().Component<mox::TextMesh>()) t->SetSortingLayer("NEWUI");
  co_await mox::WaitSeconds(kDelay);
  upscore = ScoreScript::upscore;
  if (auto* t = GetEntity().Component<mox::TextMesh>()) t->text = std::to_string(upscore);
}
