#include "platform/services/overlay_panel.h"

#include <climits>

#include "platform/base/palette.h"
#include "platform/engine/engine.h"
#include "platform/render/sprite_library.h"
#include "platform/render/ui_image.h"
#include "platform/services/overlay_action.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_text.h"

namespace mox {

namespace {

// The palette's colours that the game's screens are drawn in; a data folder without one of these names
// (a test's small palette) gets the game's value.
struct Swatch {
  const char* name;
  uint8_t r, g, b;
};
constexpr Swatch kShade{"ink", 0x1a, 0x1c, 0x2c};
constexpr Swatch kFrame{"slate", 0x3f, 0x4a, 0x6b};
constexpr Swatch kPanel{"night", 0x2b, 0x2f, 0x4a};
constexpr Swatch kTrough{"ink", 0x1a, 0x1c, 0x2c};
constexpr Swatch kHighlight{"gold", 0xf7, 0xc9, 0x48};
constexpr Swatch kButton{"steel", 0x5d, 0x6b, 0x8f};
constexpr Swatch kTitle{"light", 0xff, 0xf3, 0xa0};
constexpr Swatch kBody{"cloud", 0xc2, 0xce, 0xe0};
constexpr Swatch kLink{"ice", 0x7c, 0xc6, 0xf2};
constexpr Swatch kQuiet{"mist", 0x8a, 0x9b, 0xb8};
constexpr Swatch kButtonText{"white", 0xff, 0xff, 0xff};
constexpr float kShadeAlpha = 0.78f;
constexpr float kFrameWidth = 0.006f;      // of the reference height
constexpr float kButtonTextSize = 0.042f;  // of the reference height

Colour Paint(Engine& engine, const Swatch& s, float alpha = 1) {
  Colour c = Colour::FromBytes(s.r, s.g, s.b);
  if (const SpriteLibrary* sprites = engine.System<SpriteLibrary>())
    c = sprites->GetPalette().ByName(s.name).value_or(c);
  c.a = alpha;
  return c;
}

float ReferenceHeight(const UiSystem& ui) {
  return ui.CanvasRect().h / ui.CanvasScale();
}

const Entity& RootOf(const Entity& e) {
  const Entity* root = &e;
  while (root->Parent()) root = root->Parent();
  return *root;
}

int RootOrder(const Entity& e) {
  const UiRect* r = RootOf(e).Component<UiRect>();
  return r ? r->order : INT_MIN;
}

}  // namespace

OverlayPanel::OverlayPanel(Engine& engine, std::string name, int raise)
    : engine_(engine), name_(std::move(name)), raise_(raise) {
  OverlayAction::Register(engine_.Registry());
}

Entity* OverlayPanel::Build(Box box) {
  UiSystem* ui = engine_.System<UiSystem>();
  if (!ui) return nullptr;
  Entity& root = engine_.CreateEntity(name_ + " Overlay");
  auto& rect = root.AddComponent<UiRect>(*ui, root);
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 1};
  rect.SetSize({0, 0});
  rect.order = kOrder + raise_;
  root.AddComponent<UiImage>().colour = Paint(engine_, kShade, kShadeAlpha);
  engine_.DontDestroyOnLoad(root);
  root.SetActive(false);
  root_ = root.Ref();

  Entity& frame = Part(root, "Frame", box);
  frame.AddComponent<UiImage>().colour = Paint(engine_, kFrame);
  Entity& panel = Part(frame, "Panel", {{0, 0}, {1, 1}});
  const float inset = 2 * kFrameWidth * ReferenceHeight(*ui);
  panel.Component<UiRect>()->SetSize({-inset, -inset});
  panel.AddComponent<UiImage>().colour = Paint(engine_, kPanel);
  return &panel;
}

Entity& OverlayPanel::Part(Entity& parent, const std::string& part, Box box) {
  Entity& e = engine_.CreateEntity(name_ + " " + part);
  e.SetParent(&parent, false);
  auto& rect = e.AddComponent<UiRect>(*engine_.System<UiSystem>(), e);
  rect.anchorMin = box.min;
  rect.anchorMax = box.max;
  rect.SetSize({0, 0});
  return e;
}

Entity& OverlayPanel::Label(Entity& parent, const std::string& part, Box box, const std::string& text,
                            float size, Tone tone, TextAlign align) {
  Entity& e = Part(parent, part, box);
  auto& t = e.AddComponent<UiText>();
  t.text = text;
  t.size = size * ReferenceHeight(*engine_.System<UiSystem>());
  t.colour = Paint(engine_, tone == Tone::Title  ? kTitle
                            : tone == Tone::Body ? kBody
                            : tone == Tone::Link ? kLink
                                                 : kQuiet);
  t.align = align;
  t.valign = tone == Tone::Body ? VerticalAlign::Top : VerticalAlign::Middle;
  return e;
}

Entity& OverlayPanel::Bar(Entity& parent, const std::string& part, Box box, bool trough) {
  Entity& e = Part(parent, part, box);
  e.AddComponent<UiImage>().colour = Paint(engine_, trough ? kTrough : kHighlight);
  return e;
}

Entity& OverlayPanel::Button(Entity& parent, const std::string& part, Box box, const std::string& label,
                             std::function<void()> onClick) {
  Entity& e = Part(parent, part, box);
  e.AddComponent<UiImage>().colour = Paint(engine_, kButton);
  auto& button = e.AddComponent<UiButton>(e);
  button.onClick.push_back(UiCall{"", "OverlayAction", "Use", false, {}});
  e.Add<OverlayAction>().action = std::move(onClick);
  auto& t = e.AddComponent<UiText>();
  t.text = label;
  t.size = kButtonTextSize * ReferenceHeight(*engine_.System<UiSystem>());
  t.colour = Paint(engine_, kButtonText);
  t.align = TextAlign::Centre;
  return e;
}

bool OverlayPanel::Showing() const {
  const Entity* root = root_.Get();
  return root && root->ActiveSelf();
}

bool OverlayPanel::Inside(const Entity& e) const {
  return RootOf(e).Id() == root_.Id();
}

void OverlayPanel::Show() {
  Entity* root = root_.Get();
  UiSystem* ui = engine_.System<UiSystem>();
  if (!root || !ui) return;
  if (Entity* focused = ui->Focused(); focused && !Inside(*focused)) focusBefore_ = focused->Ref();
  ui->SetFocus(nullptr);
  root->SetActive(true);
  KeepModal();
}

void OverlayPanel::KeepModal() {
  const int own = kOrder + raise_;
  for (Entity* e : engine_.AllEntities()) {
    // An overlay above this one keeps its own controls; it parks this one's while it shows.
    if (e->IsDestroyed() || Inside(*e) || RootOrder(*e) > own) continue;
    UiSelectable* s = FindSelectable(*e);
    if (!s || !s->navigable) continue;
    s->navigable = false;
    parked_.push_back(e->Ref());
  }
}

void OverlayPanel::Hide() {
  if (Entity* root = root_.Get()) root->SetActive(false);
  for (const EntityRef& ref : parked_)
    if (Entity* e = ref.Get())
      if (UiSelectable* s = FindSelectable(*e)) s->navigable = true;
  parked_.clear();
  if (UiSystem* ui = engine_.System<UiSystem>()) {
    Entity* focused = ui->Focused();
    if (!focused || Inside(*focused)) ui->SetFocus(focusBefore_.Get());
  }
  focusBefore_ = EntityRef();
}

}  // namespace mox
