#include "core/menu_button_look.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/render/sprite_library.h"
#include "platform/render/ui_image.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_input_field.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_text.h"

void MenuButtonLook::Awake() {
  auto* sprites = GetEngine().System<mox::SpriteLibrary>();
  if (!sprites) return;
  auto& log = GetEngine().GetLog();
  // The order must match the State enum, since Show uses the state's number as the index into
  // `frames_`.
  const std::string* names[4] = {&normal, &hover, &pressed, &focused};
  for (int i = 0; i < 4; ++i) {
    if (names[i]->empty()) continue;
    frames_[i] = sprites->Find(*names[i]);
    if (!frames_[i])
      log.Error("MenuButtonLook on \"" + GetEntity().Name() + "\": no sprite \"" + *names[i] + "\"");
  }
  auto colour = [&](const std::string& name, std::optional<mox::Colour>& out) {
    if (name.empty()) return;
    out = sprites->GetPalette().ByName(name);
    if (!out)
      log.Error("MenuButtonLook on \"" + GetEntity().Name() + "\": no palette colour \"" + name + "\"");
  };
  colour(textColour, text_);
  colour(highlightColour, highlight_);
  Show(State::Normal);
}

// The first match wins: pressed, then focused, then hover. A focused button under the mouse
// therefore shows its focused look.
MenuButtonLook::State MenuButtonLook::Find() const {
  auto* button = GetEntity().Component<mox::UiButton>();
  if (button && button->Pressed()) return State::Pressed;
  auto* ui = GetEngine().System<mox::UiSystem>();
  if (ui && ui->Focused() == &GetEntity()) return State::Focused;
  auto* input = GetEngine().System<mox::Input>();
  auto* rect = GetEntity().Component<mox::UiRect>();
  if (input && rect && rect->Screen().Contains(input->MousePosition())) return State::Hover;
  return State::Normal;
}

void MenuButtonLook::Show(State state) {
  state_ = state;
  // A state without its own frame borrows the normal one; if that is missing too, the image keeps
  // its sprite.
  const auto& frame = frames_[int(state)] ? frames_[int(state)] : frames_[int(State::Normal)];
  if (auto* image = GetEntity().Component<mox::UiImage>(); image && frame) image->sprite = *frame;
  // Without a highlight colour the normal text colour serves all states.
  const auto& colour = state == State::Normal || !highlight_ ? text_ : highlight_;
  if (auto* text = GetEntity().Component<mox::UiText>(); text && colour) text->colour = *colour;
}

void MenuButtonLook::Update() {
  Show(Find());
  // A back button that was away in the last frame (just shown, perhaps by the Escape that another back
  // button used this frame) waits for the next press.
  const long frame = GetEngine().GetTime().frameCount;
  const bool shownBefore = lastFrame_ == frame - 1;
  lastFrame_ = frame;
  if (!back || !shownBefore) return;
  auto* input = GetEngine().System<mox::Input>();
  auto* button = GetEntity().Component<mox::UiButton>();
  if (!input || !button || !button->interactable) return;
  const auto& commands = input->NavigationCommands();
  if (std::find(commands.begin(), commands.end(), mox::Navigation::Cancel) == commands.end()) return;
  auto* ui = GetEngine().System<mox::UiSystem>();
  mox::Entity* focus = ui ? ui->Focused() : nullptr;
  if (focus && focus->Component<mox::UiInputField>()) return;
  button->Submit();
}
