#include "platform/ui/ui_system.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/behaviour.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/physics/physics_system.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_library.h"
#include "platform/render/ui_image.h"
#include "platform/render/window.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_input_field.h"
#include "platform/ui/ui_painter.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_slider.h"
#include "platform/ui/ui_text.h"
#include "platform/ui/ui_toggle.h"

namespace mox {

namespace {

const Colour kPressedTint{0.78f, 0.78f, 0.78f, 1};
const Colour kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};
const Colour kFocusColour{1, 0.95f, 0.6f, 1};

bool HasRectAbove(const Entity& e) {
  for (Entity* p = e.Parent(); p; p = p->Parent())
    if (p->Component<UiRect>()) return true;
  return false;
}

Entity* FindUnder(Entity& e, const std::string& name) {
  for (Entity* c : e.Children()) {
    if (c->Name() == name) return c;
    if (Entity* hit = FindUnder(*c, name)) return hit;
  }
  return nullptr;
}

UiInputField* EditingField(Entity* focused) {
  UiInputField* f = focused ? focused->Component<UiInputField>() : nullptr;
  return f && f->Editing() ? f : nullptr;
}

}  // namespace

UiSelectable* FindSelectable(const Entity& e) {
  if (auto* b = e.Component<UiButton>()) return b;
  if (auto* t = e.Component<UiToggle>()) return t;
  if (auto* s = e.Component<UiSlider>()) return s;
  if (auto* f = e.Component<UiInputField>()) return f;
  return nullptr;
}

UiSystem::UiSystem(Engine& engine, Window& window, Input& input, SpriteLibrary& sprites, FontLibrary& fonts,
                   const ScreenSettings& settings)
    : engine_(engine),
      window_(window),
      input_(input),
      sprites_(sprites),
      fonts_(fonts),
      reference_(settings.referenceResolution) {
  input_.SetControlLocator([this](const std::string& name) { return ControlCentre(name); });
}

// The input system may already be gone (systems go in the order they were added); only SDL is told.
UiSystem::~UiSystem() {
  if (textInputOn_ && SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
}

void UiSystem::Add(UiRect& r) {
  r.sequence_ = nextSequence_++;
  r.slot_ = rects_.size();
  rects_.push_back(&r);
}

void UiSystem::Remove(UiRect& r) {
  UiRect* last = rects_.back();
  rects_[r.slot_] = last;
  last->slot_ = r.slot_;
  rects_.pop_back();
}

ScreenRect UiSystem::CanvasRect() const {
  return {0, 0, float(window_.Width()), float(window_.Height())};
}

float UiSystem::CanvasScale() const {
  return std::min(float(window_.Width()) / reference_.x, float(window_.Height()) / reference_.y);
}

std::vector<Entity*> UiSystem::Order() const {
  std::vector<UiRect*> roots;
  for (UiRect* r : rects_) {
    const Entity& e = r->GetEntity();
    if (!e.IsDestroyed() && e.ActiveInHierarchy() && !HasRectAbove(e)) roots.push_back(r);
  }
  std::sort(roots.begin(), roots.end(), [](UiRect* a, UiRect* b) {
    return a->order != b->order ? a->order < b->order : a->Sequence() < b->Sequence();
  });
  std::vector<Entity*> out;
  std::function<void(Entity&)> visit = [&](Entity& e) {
    if (!e.ActiveSelf() || e.IsDestroyed()) return;
    if (e.Component<UiRect>()) out.push_back(&e);
    for (size_t i = 0; i < e.Children().size(); ++i) visit(*e.Children()[i]);
  };
  for (UiRect* r : roots) visit(r->GetEntity());
  return out;
}

std::optional<Vec2> UiSystem::ControlCentre(const std::string& name) const {
  for (Entity* e : Order())
    if (e->Name() == name) {
      const ScreenRect r = e->Component<UiRect>()->Screen();
      return Vec2{r.x + r.w / 2, r.y + r.h / 2};
    }
  return std::nullopt;
}

Entity* UiSystem::InterfaceAt(const std::vector<Entity*>& order, Vec2 p) const {
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    Entity& e = **it;
    const UiImage* image = e.Component<UiImage>();
    const UiText* text = e.Component<UiText>();
    const bool target = FindSelectable(e) || (image && image->raycastTarget) || (text && text->raycastTarget);
    if (!target || !e.Component<UiRect>()->Screen().Contains(p)) continue;
    for (Entity* x = &e; x; x = x->Parent())
      if (FindSelectable(*x)) return x;
    return &e;
  }
  return nullptr;
}

UiSelectable* UiSystem::Hit(const std::vector<Entity*>& order, Vec2 p) const {
  // The topmost target takes the pointer; a control above it in the hierarchy handles it.
  Entity* e = InterfaceAt(order, p);
  UiSelectable* s = e ? FindSelectable(*e) : nullptr;
  return s && s->interactable ? s : nullptr;
}

PointHit UiSystem::EntityAt(Vec2 screenPoint) const {
  if (Entity* e = InterfaceAt(Order(), screenPoint)) return {e, true, {}};
  return ColliderAt(screenPoint);
}

PointHit UiSystem::ColliderAt(Vec2 screenPoint) const {
  auto* physics = engine_.System<PhysicsSystem>();
  if (!physics) return {};
  std::vector<Entity*> cameras;
  for (Entity* e : engine_.AllEntities())
    if (e->Component<Camera>() && !e->IsDestroyed() && e->ActiveInHierarchy()) cameras.push_back(e);
  std::stable_sort(cameras.begin(), cameras.end(), [](Entity* a, Entity* b) {
    return a->Component<Camera>()->depth > b->Component<Camera>()->depth;
  });
  for (Entity* camera : cameras) {
    const CameraView view(camera->Position(), *camera->Component<Camera>(), window_.Width(),
                          window_.Height());
    if (!view.PixelRect().Contains(screenPoint)) continue;
    const Vec2 world = view.ScreenToWorldPoint(screenPoint);
    if (Entity* e = physics->OverlapPoint(world, ~0u)) return {e, false, world};
  }
  return {};
}

void UiSystem::Drag(PointerState& state, int pointer, int action, Vec2 p) {
  Entity* target = state.target.Get();
  Entity* receiver = target;
  while (receiver && receiver->Behaviours().empty()) receiver = receiver->Parent();
  if (!receiver) return;
  PointerDrag d{pointer, p, p - state.last, state.pressedAt};
  state.last = p;
  const auto a = PointerAction(action);
  const bool begins = a == PointerAction::Move && !state.dragging;
  if (a == PointerAction::Up && !state.dragging) return;
  if (begins) {
    state.dragging = true;
    d.delta = p - state.pressedAt;
  }
  if (receiver->IsDestroyed() || !receiver->ActiveInHierarchy()) return;
  for (size_t i = 0; i < receiver->Behaviours().size(); ++i) {
    Behaviour& b = *receiver->Behaviours()[i];
    if (!b.Enabled()) continue;
    if (begins)
      b.OnBeginDrag(d);
    else if (a == PointerAction::Move)
      b.OnDrag(d);
    else
      b.OnEndDrag(d);
  }
}

void UiSystem::SetFocus(Entity* entity) {
  Entity* before = focused_.Get();
  if (before == entity) return;
  if (UiInputField* f = EditingField(before)) f->Commit();
  focused_ = EntityRef(entity);
}

void UiSystem::Pointer(const std::vector<Entity*>& order, int pointer, int action, Vec2 p) {
  PointerState& state = pointers_[pointer];
  Entity* pressed = state.pressed.Get();
  UiSelectable* held = pressed ? FindSelectable(*pressed) : nullptr;
  switch (PointerAction(action)) {
    case PointerAction::Down: {
      UiSelectable* s = Hit(order, p);
      Entity* hit = s ? &s->GetEntity() : nullptr;
      if (EditingField(Focused()) && hit != Focused()) SetFocus(nullptr);
      if (hit && hit->Component<UiInputField>()) SetFocus(hit);
      state.pressed = EntityRef(hit);
      state.over = hit != nullptr;
      if (s) s->PointerDown(p, hit->Component<UiRect>()->Screen());
      state.target = EntityRef(EntityAt(p).entity);
      state.dragging = false;
      state.pressedAt = state.last = p;
      break;
    }
    case PointerAction::Move:
      if (held) {
        const ScreenRect r = pressed->Component<UiRect>()->Screen();
        held->PointerDrag(p, r);
        const bool over = r.Contains(p);
        if (state.over && !over) held->PointerExit();
        state.over = over;
      }
      Drag(state, pointer, action, p);
      break;
    case PointerAction::Up:
      if (held) {
        const ScreenRect r = pressed->Component<UiRect>()->Screen();
        held->PointerUp(p, r, r.Contains(p));
      }
      Drag(state, pointer, action, p);
      pointers_.erase(pointer);
      break;
  }
}

void UiSystem::Navigate(const std::vector<Entity*>& order, int command) {
  std::vector<UiSelectable*> candidates;
  for (Entity* e : order)
    if (UiSelectable* s = FindSelectable(*e); s && s->interactable && s->navigable) candidates.push_back(s);
  Entity* focused = Focused();
  UiSelectable* current = focused ? FindSelectable(*focused) : nullptr;
  if (current && std::find(candidates.begin(), candidates.end(), current) == candidates.end())
    current = nullptr;
  const auto nav = Navigation(command);
  if (nav == Navigation::Cancel || candidates.empty()) return;
  // The first use of the keyboard's or a pad's navigation only picks a control.
  if (!current) {
    SetFocus(&candidates.front()->GetEntity());
    return;
  }
  if (nav == Navigation::Submit) {
    current->Submit();
    return;
  }
  if (nav == Navigation::Next || nav == Navigation::Previous) {
    const long n = long(candidates.size());
    const long i = long(std::find(candidates.begin(), candidates.end(), current) - candidates.begin());
    SetFocus(&candidates[size_t((i + (nav == Navigation::Next ? 1 : n - 1)) % n)]->GetEntity());
    return;
  }
  const int dx = nav == Navigation::Right ? 1 : nav == Navigation::Left ? -1 : 0;
  const int dy = nav == Navigation::Up ? 1 : nav == Navigation::Down ? -1 : 0;
  if (current->Step(dx, dy)) return;
  // The nearest control in that direction, favouring those straight ahead.
  const ScreenRect from = focused->Component<UiRect>()->Screen();
  const Vec2 c0{from.x + from.w / 2, from.y + from.h / 2};
  UiSelectable* best = nullptr;
  float bestScore = 0;
  for (UiSelectable* s : candidates) {
    if (s == current) continue;
    const ScreenRect r = s->GetEntity().Component<UiRect>()->Screen();
    const Vec2 d = Vec2{r.x + r.w / 2, r.y + r.h / 2} - c0;
    const float ahead = d.x * float(dx) + d.y * float(dy);
    if (ahead <= 0) continue;
    const float side = std::abs(d.x * float(dy)) + std::abs(d.y * float(dx));
    const float score = ahead + 2 * side;
    if (!best || score < bestScore) {
      best = s;
      bestScore = score;
    }
  }
  if (best) SetFocus(&best->GetEntity());
}

void UiSystem::EditText() {
  for (const TextEdit& edit : input_.TextEditing()) {
    UiInputField* field = EditingField(Focused());
    if (!field) return;
    switch (edit.kind) {
      case TextEdit::Kind::Text:
        field->Insert(edit.text);
        break;
      case TextEdit::Kind::Composition:
        field->SetComposition(edit.text);
        break;
      case TextEdit::Kind::Key:
        if (edit.key.key == SDLK_BACKSPACE)
          field->Backspace();
        else if ((edit.key.key == SDLK_RETURN || edit.key.key == SDLK_KP_ENTER) && !edit.key.repeat)
          field->Commit();
        else if (edit.key.key == SDLK_ESCAPE && !edit.key.repeat)
          field->Cancel();
        break;
    }
  }
}

void UiSystem::SyncTextInput() {
  Entity* focused = Focused();
  const bool editing = EditingField(focused) != nullptr;
  if (editing && !textInputOn_) {
    const ScreenRect r = focused->Component<UiRect>()->Screen();
    SDL_Rect area{int(r.x), int(float(window_.Height()) - r.y - r.h), int(r.w), int(r.h)};
    SDL_SetTextInputRect(&area);
    SDL_StartTextInput();
  } else if (!editing && textInputOn_) {
    SDL_StopTextInput();
  }
  textInputOn_ = editing;
}

void UiSystem::SyncToggleGraphics(const std::vector<Entity*>& order) {
  for (Entity* e : order) {
    const UiToggle* t = e->Component<UiToggle>();
    if (!t || t->graphic.empty()) continue;
    if (Entity* g = FindUnder(*e, t->graphic); g && g->ActiveSelf() != t->IsOn()) g->SetActive(t->IsOn());
  }
}

void UiSystem::BeginFrame() {
  std::vector<Entity*> order = Order();
  const bool wasEditing = EditingField(Focused()) != nullptr;
  for (const PointerEvent& ev : input_.PointerEvents()) {
    Pointer(order, ev.pointer, int(ev.action), ev.position);
    order = Order();
  }
  // Keys that a field used for editing do not also move the focus.
  if (wasEditing || EditingField(Focused()))
    EditText();
  else
    for (Navigation n : input_.NavigationCommands()) {
      Navigate(order, int(n));
      if (EditingField(Focused())) break;
    }
  SyncTextInput();
  SyncToggleGraphics(Order());
}

void UiSystem::Draw() {
  UiPainter painter(window_.Device()->Renderer(), window_.Height(), sprites_, fonts_);
  const float scale = CanvasScale();
  Entity* focused = Focused();
  for (Entity* e : Order()) {
    const ScreenRect r = e->Component<UiRect>()->Screen();
    UiSelectable* s = FindSelectable(*e);
    Colour tint;
    if (s && !s->interactable)
      tint = kDisabledTint;
    else if (s && s->Pressed())
      tint = kPressedTint;
    if (const UiImage* image = e->Component<UiImage>()) {
      if (image->sprite)
        painter.Picture(r, image->sprite, image->colour * tint);
      else
        painter.Fill(r, image->colour * tint);
    }
    if (s) s->Draw(painter, r, scale);
    if (const UiText* text = e->Component<UiText>())
      painter.Text(r, text->text, std::max(1, int(std::lround(text->size * scale))), text->colour,
                   text->align, text->valign, text->wrap);
    if (e == focused) painter.Outline(r, kFocusColour, std::max(1, int(std::lround(2 * scale))));
  }
}

void UiSystem::DrawGui() {
  UiPainter painter(window_.Device()->Renderer(), window_.Height(), sprites_, fonts_);
  gui_.DrawAndClear(painter, window_.Height());
}

}  // namespace mox
