#pragma once
// A one-line text entry field. A click or Submit starts editing: SDL's text input (with the system's input
// method, so Japanese can be composed) adds to the end of the text, Backspace removes the last character,
// Enter commits, and so does pressing anywhere else; Escape puts back the text it had and ends without a
// commit. While the input method composes, the composition shows after the text. onChange gets the text at
// each change, onCommit at the commit (even when unchanged). Data key "inputField".
#include <string>

#include "platform/base/colour.h"
#include "platform/ui/ui_call.h"
#include "platform/ui/ui_selectable.h"

namespace mox {

class UiInputField : public UiSelectable {
 public:
  using UiSelectable::UiSelectable;

  std::string placeholder;
  float size = 28;  // font size, interface units
  Colour colour{0.1f, 0.1f, 0.15f, 1};
  Colour placeholderColour{0.45f, 0.45f, 0.5f, 1};
  int characterLimit = 0;  // characters (not bytes); 0 for none
  UiCalls onChange;
  UiCalls onCommit;

  const std::string& Text() const { return text_; }
  void SetText(const std::string& text);  // without onChange
  bool Editing() const { return editing_; }
  const std::string& Composition() const { return composition_; }

  // For the interface system.
  void BeginEdit();
  void Insert(const std::string& utf8);
  void Backspace();
  void SetComposition(const std::string& utf8) { composition_ = utf8; }
  void Commit();
  void Cancel();

  void PointerUp(Vec2 point, const ScreenRect& rect, bool over) override;
  void Submit() override;
  void Draw(UiPainter& painter, const ScreenRect& rect, float canvasScale) override;

 private:
  std::string text_;
  std::string before_;
  std::string composition_;
  bool editing_ = false;
};

}  // namespace mox
