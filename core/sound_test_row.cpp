#include "core/sound_test_row.h"

#include "core/sound_test_script.h"

void SoundTestRow::Play() {
  if (auto* s = screen ? screen->Get<SoundTestScript>() : nullptr) s->Play(clip);
}
