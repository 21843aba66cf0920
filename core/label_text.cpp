/*
 * Writes the text once, in Awake, so a later write to the same element replaces it.
 */
#include "core/label_text.h"

#include "core/text_display.h"

void LabelText::Awake() {
  if (!text.empty()) ShowText(GetEntity(), text);
}
