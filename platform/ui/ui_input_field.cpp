#include "platform/ui/ui_input_field.h"

#include <cmath>

#include "platform/engine/entity.h"
#include "platform/ui/ui_painter.h"

namespace mox {

namespace {

bool Continuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

size_t CountCharacters(const std::string& s) {
  size_t n = 0;
  for (char c : s) n += Continuation(c) ? 0 : 1;
  return n;
}

}  // namespace

void UiInputField::SetText(const std::string& text) {
  text_ = text;
}

void UiInputField::BeginEdit() {
  if (editing_) return;
  editing_ = true;
  before_ = text_;
  composition_.clear();
}

void UiInputField::Insert(const std::string& utf8) {
  if (!editing_ || utf8.empty()) return;
  std::string add;
  size_t count = CountCharacters(text_);
  for (size_t i = 0; i < utf8.size();) {
    size_t len = 1;
    while (i + len < utf8.size() && Continuation(utf8[i + len])) ++len;
    if (characterLimit > 0 && count >= size_t(characterLimit)) break;
    add += utf8.substr(i, len);
    ++count;
    i += len;
  }
  composition_.clear();
  if (add.empty()) return;
  text_ += add;
  InvokeUiCalls(onChange, GetEntity(), MethodArg(text_));
}

void UiInputField::Backspace() {
  if (!editing_ || text_.empty()) return;
  size_t cut = text_.size() - 1;
  while (cut > 0 && Continuation(text_[cut])) --cut;
  text_.erase(cut);
  InvokeUiCalls(onChange, GetEntity(), MethodArg(text_));
}

void UiInputField::Commit() {
  if (!editing_) return;
  editing_ = false;
  composition_.clear();
  InvokeUiCalls(onCommit, GetEntity(), MethodArg(text_));
}

void UiInputField::Cancel() {
  if (!editing_) return;
  editing_ = false;
  composition_.clear();
  text_ = before_;
}

void UiInputField::PointerUp(Vec2 point, const ScreenRect& rect, bool over) {
  UiSelectable::PointerUp(point, rect, over);
  if (over) BeginEdit();
}

void UiInputField::Submit() {
  BeginEdit();
}

void UiInputField::Draw(UiPainter& painter, const ScreenRect& rect, float canvasScale) {
  const int pixels = std::max(1, int(std::lround(size * canvasScale)));
  const float pad = float(pixels) * 0.3f;
  ScreenRect inner{rect.x + pad, rect.y, std::max(0.0f, rect.w - 2 * pad), rect.h};
  if (text_.empty() && !editing_) {
    painter.Text(inner, placeholder, pixels, placeholderColour, TextAlign::Left, VerticalAlign::Middle,
                 false);
    return;
  }
  float width = painter.Text(inner, text_, pixels, colour, TextAlign::Left, VerticalAlign::Middle, false);
  if (!editing_) return;
  if (!composition_.empty()) {
    ScreenRect after{inner.x + width, inner.y, std::max(0.0f, inner.w - width), inner.h};
    const float cw = painter.Text(after, composition_, pixels, placeholderColour, TextAlign::Left,
                                  VerticalAlign::Middle, false);
    painter.Fill(
        {after.x, rect.y + rect.h / 2 - float(pixels) * 0.6f, cw, std::max(1.0f, float(pixels) / 14)},
        colour);
    width += cw;
  }
  painter.Fill({inner.x + width + 1, rect.y + rect.h / 2 - float(pixels) / 2,
                std::max(1.0f, float(pixels) / 12), float(pixels)},
               colour);
}

}  // namespace mox
