#pragma once
// A door to the next section. Held up (the vertical axis at exactly 1, so a half-pressed stick does not
// open it), touched on Android or with the Joy-Con scheme, or at once when `autoload` is set, it freezes
// the character, spawns its fade and loads the next scene asynchronously 0.2 s later; it opens once. A
// mid-boss door (`semiboss`) sits invisible on the layer "UI", which the character does not touch, until a
// mid-boss falls; then it shows on the layer "move".
#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/behaviour.h"
#include "platform/engine/engine.h"
#include "platform/engine/entity_ref.h"

class door1script : public mox::Behaviour {
 public:
  int32_t NEXT = 12;  // the next scene is "L" + NEXT
  mox::EntityRef Player;
  bool autoload = false;
  bool semiboss = false;
  bool moji = false;  // load NEXTstring instead
  std::string NEXTstring;
  mox::TemplateRef fadein;
  std::shared_ptr<const mox::SceneLoadOperation> async;
  int32_t count = 0;  // 1 once used

  void Start() override;
  void Update() override;
  void OnTriggerStay(const mox::Contact& contact) override;

 private:
  mox::Task LoadNext();
  void Show(const char* layer, float alpha);
  bool UpHeld() const;
};
