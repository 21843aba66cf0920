#pragma once
// A text of the ending: hidden when the behaviour starts, shown `Time` seconds later and hidden again
// `Destroytime` seconds after that. The text is an interface text or a world text, on this entity or
// another; hiding makes it transparent, so it may share the entity with this behaviour.
#include "platform/engine/behaviour.h"
#include "platform/engine/entity_ref.h"

class EndingText : public mox::Behaviour {
 public:
  float Time = 0;
  float Destroytime = 0;
  mox::EntityRef text;

  void Start() override;

 private:
  mox::Task ShowFor();
  void SetAlpha(float alpha);
  float alpha_ = 1;  // the text's own alpha, restored when it shows
};
