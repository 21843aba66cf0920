#pragma once
// Immediate-mode labels: behaviours call Label during OnGUI, and the labels are drawn over everything at
// the end of that frame, then forgotten. GUI rectangles are in pixels from the top-left corner of the screen,
// y growing downwards. Main thread.
#include <string>
#include <vector>

#include "platform/base/colour.h"

namespace mox {

class UiPainter;

struct GuiRect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
};

class ImmediateGui {
 public:
  // TEXT from the rectangle's top-left corner, FONT_SIZE pixels high, broken into lines at its width.
  void Label(const GuiRect& rect, const std::string& text, int fontSize, Colour colour = {1, 1, 1, 1});
  // What was asked for this frame.
  size_t LabelCount() const { return labels_.size(); }
  void DrawAndClear(UiPainter& painter, int screenHeight);

 private:
  struct Item {
    GuiRect rect;
    std::string text;
    int fontSize;
    Colour colour;
  };
  std::vector<Item> labels_;
};

}  // namespace mox
