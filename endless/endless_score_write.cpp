#include "endless/endless_score_write.h"

#include "core/save_keys.h"
#include "core/text_display.h"
#include "endless/endless_manager_script.h"
#include "platform/engine/engine.h"
#include "platform/save/save_store.h"

void EndlessScoreWrite::Start() {
  const mox::EntityRef* labels[] = {&l1, &l2, &l3, &l4, &l5};
  for (int stage = 1; stage <= 5; ++stage)
    if (mox::Entity* label = labels[stage - 1]->Get())
      ShowText(*label, kPrefix + EndlessManagerScript::Metres(
                                     GetEngine().Store().GetFloat(save_keys::Endless(stage), 0)));
}
