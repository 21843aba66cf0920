#include "score/score_ui_evaluation.h"

#include "platform/engine/engine.h"
#include "platform/render/sprite_library.h"
#include "platform/render/sprite_renderer.h"
#include "score/score_script.h"

void ScoreUIevaluation::Start() {
  upscore = ScoreScript::upscore;
  if (upscore >= coolpoint) Show(Cool);
  if (upscore >= greatpoint) Show(Great);
  if (upscore >= fantasticpoint) Show(Fantastic);
}

void ScoreUIevaluation::Show(const std::string& sprite) {
  auto* renderer = GetEntity().Component<mox::SpriteRenderer>();
  auto* sprites = GetEngine().System<mox::SpriteLibrary>();
  if (!renderer || !sprites) return;
  if (auto found = sprites->Find(sprite))
    renderer->SetSprite(*found);
  else
    GetEngine().GetLog().Error("ScoreUIevaluation on \"" + GetEntity().Name() + "\": no sprite \"" + sprite +
                               "\"");
}
