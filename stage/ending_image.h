#pragma once
// A picture of the ending: hidden when the behaviour starts, shown `Time` seconds later and hidden again
// `Destroytime` seconds after that. The picture is an interface image or a world sprite, on this entity
// or another; hiding makes it transparent, so it may share the entity with this behaviour.
#include "platform/engine/behaviour.h"
#include "platform/engine/entity_ref.h"

class EndingImage : public mox::Behaviour {
 public:
  float Time = 0;
  float Destroytime = 0;
  mox::EntityRef image;

  void Start() override;

 private:
  mox::Task ShowFor();
  void SetAlpha(float alpha);
  float alpha_ = 1;  // the picture's own alpha, restored when it shows
};
