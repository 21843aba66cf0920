#include "player/acc_test.h"

#include <cmath>
#include <cstdio>

#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/render/window.h"
#include "platform/ui/ui_system.h"

std::string AccTest::Rounded(float value) {
  const double r = std::round(double(value) * 1000) / 1000;
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", r == 0 ? 0.0 : r);
  std::string s = text;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s;
}

void AccTest::Update() {
  if (auto* input = GetEngine().System<mox::Input>()) acceleration_ = input->Accelerometer();
}

void AccTest::OnGUI() {
  auto* window = GetEngine().System<mox::Window>();
  auto* ui = GetEngine().System<mox::UiSystem>();
  if (!window || !ui) return;
  const int w = window->Width();
  const int h = window->Height();
  const char* names[3] = {"accel-X:", "accel-Y:", "accel-Z:"};
  const float values[3] = {acceleration_.x, acceleration_.y, acceleration_.z};
  for (int n = 0; n < 3; ++n) {
    const mox::GuiRect rect{float(w / 10), float(h / 10 + n * (h / 20)), float(w * 8 / 10), float(h / 20)};
    ui->Gui().Label(rect, names[n] + Rounded(values[n]), h / 22, {1, 1, 1, 1});
  }
}
