#include "platform/ui/immediate_gui.h"

#include "platform/ui/ui_painter.h"

namespace mox {

void ImmediateGui::Label(const GuiRect& rect, const std::string& text, int fontSize, Colour colour) {
  labels_.push_back({rect, text, fontSize, colour});
}

void ImmediateGui::DrawAndClear(UiPainter& painter, int screenHeight) {
  for (const Item& i : labels_) {
    const ScreenRect r{i.rect.x, float(screenHeight) - i.rect.y - i.rect.height, i.rect.width, i.rect.height};
    painter.Text(r, i.text, i.fontSize, i.colour, TextAlign::Left, VerticalAlign::Top, true);
  }
  labels_.clear();
}

}  // namespace mox
