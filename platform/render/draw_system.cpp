#include "platform/render/draw_system.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/base/json_values.h"
#include "platform/engine/engine.h"
#include "platform/engine/interpolation.h"
#include "platform/render/camera.h"
#include "platform/render/camera_view.h"
#include "platform/render/draw_context.h"
#include "platform/render/font_library.h"
#include "platform/render/sprite_library.h"
#include "platform/render/text_mesh.h"
#include "platform/render/visibility_bounds.h"
#include "platform/render/window.h"

namespace mox {

DrawSystem::DrawSystem(Engine& engine, Window& window, SpriteLibrary& sprites, FontLibrary& fonts,
                       ScreenOverlay& overlay, const ScreenSettings& settings)
    : engine_(engine),
      window_(window),
      sprites_(sprites),
      fonts_(fonts),
      overlay_(overlay),
      clearColour_(settings.clearColour),
      worldPixelsPerUnit_(settings.worldPixelsPerUnit),
      sortingLayers_(settings.sortingLayers) {
  defaultLayer_ = std::max(0, SortingLayerIndex("Default"));
}

DrawSystem::~DrawSystem() {
  FinishCaptures();
  for (Target& t : targets_)
    if (t.texture) SDL_DestroyTexture(t.texture);
}

int DrawSystem::SortingLayerIndex(const std::string& name) const {
  auto it = std::find(sortingLayers_.begin(), sortingLayers_.end(), name);
  return it == sortingLayers_.end() ? -1 : int(it - sortingLayers_.begin());
}

const std::string& DrawSystem::SortingLayerName(int index) const {
  static const std::string none;
  return index >= 0 && index < int(sortingLayers_.size()) ? sortingLayers_[size_t(index)] : none;
}

std::shared_ptr<Material> DrawSystem::SharedMaterial(const std::string& name) {
  auto& m = materials_[name];
  if (!m) {
    m = std::make_shared<Material>();
    m->name = name;
  }
  return m;
}

SpriteRenderer& DrawSystem::AddSpriteRenderer(Entity& entity) {
  entity.AddComponent<VisibilityBounds>();
  return entity.AddComponent<SpriteRenderer>(*this, entity);
}

void DrawSystem::Add(Renderer& r) {
  r.sequence_ = nextSequence_++;
  r.slot_ = renderers_.size();
  renderers_.push_back(&r);
}

void DrawSystem::Remove(Renderer& r) {
  Renderer* last = renderers_.back();
  renderers_[r.slot_] = last;
  last->slot_ = r.slot_;
  renderers_.pop_back();
}

const std::vector<Entity*>& DrawSystem::Cameras() {
  const std::vector<Entity*> all = engine_.AllEntities();
  const uint64_t last = all.empty() ? 0 : all.back()->Id();
  if (all.size() != seenEntityCount_ || last != seenLastEntity_) {
    seenEntityCount_ = all.size();
    seenLastEntity_ = last;
    cameras_.clear();
    for (Entity* e : all)
      if (e->Component<Camera>()) cameras_.push_back(e);
    std::stable_sort(cameras_.begin(), cameras_.end(), [](Entity* a, Entity* b) {
      return a->Component<Camera>()->depth < b->Component<Camera>()->depth;
    });
  }
  return cameras_;
}

void DrawSystem::DrawWorld() {
  drawn_ = 0;
  size_t drawnCameras = 0;
  for (Entity* cameraEntity : Cameras()) {
    if (cameraEntity->IsDestroyed() || !cameraEntity->ActiveInHierarchy()) continue;
    DrawCamera(*cameraEntity, drawnCameras++);
  }
}

SDL_Texture* DrawSystem::ViewTarget(size_t camera, int width, int height) {
  if (targets_.size() <= camera) targets_.resize(camera + 1);
  Target& t = targets_[camera];
  if (t.texture && t.width == width && t.height == height) return t.texture;
  if (t.texture) SDL_DestroyTexture(t.texture);
  t = {SDL_CreateTexture(window_.Device()->Renderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                         width, height),
       width, height};
  if (!t.texture) {
    engine_.GetLog().Error(std::string("cannot make the world's picture: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeNearest);
  return t.texture;
}

void DrawSystem::DrawCamera(Entity& cameraEntity, size_t index) {
  const bool first = index == 0;
  SDL_Renderer* sdl = window_.Device()->Renderer();
  const int width = window_.Width(), height = window_.Height();
  const Camera& camera = *cameraEntity.Component<Camera>();
  const CameraView screen(DrawnPosition(cameraEntity), camera, width, height);
  const WorldBox seen{screen.WorldMin(), screen.WorldMax()};
  list_.clear();
  WorldBox box;
  for (Renderer* r : renderers_) {
    if (!r->enabled) continue;
    const Entity& e = r->GetEntity();
    if (e.IsDestroyed() || !e.ActiveInHierarchy() || !r->Bounds(box)) continue;
    if (e.Interpolated()) {
      // Drawn between its last two steps, so tested there too.
      const Vec2 shift = DrawnPosition(e) - e.Position();
      box = {box.min + shift, box.max + shift};
    }
    if (!box.Overlaps(seen)) continue;
    list_.push_back({r->SortingLayer(), r->sortingOrder, r->Sequence(), r});
  }
  std::sort(list_.begin(), list_.end(), [](const Drawn& a, const Drawn& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    return a.sequence < b.sequence;
  });
  drawn_ += int(list_.size());
  const ScreenRect& px = screen.PixelRect();
  const SDL_Rect clip{int(px.x + 0.5f), int(float(height) - (px.y + px.h) + 0.5f), int(px.w + 0.5f),
                      int(px.h + 0.5f)};

  // The view at the world's own pixel size: its bottom-left corner on the picture's, any part of a pixel
  // left over at the top and right edges cut off when the picture is scaled onto the screen.
  const Vec2 logical = camera.ViewSize() * worldPixelsPerUnit_;
  const int tw = int(std::ceil(logical.x - 0.01f)), th = int(std::ceil(logical.y - 0.01f));
  SDL_Texture* target = worldPixelsPerUnit_ > 0 && tw > 0 && th > 0 ? ViewTarget(index, tw, th) : nullptr;
  if (!target || SDL_SetRenderTarget(sdl, target) != 0) {
    SDL_RenderSetClipRect(sdl, &clip);
    DrawContext context{sdl, screen, height, sprites_, fonts_};
    for (const Drawn& d : list_) d.renderer->Draw(context);
    SDL_RenderSetClipRect(sdl, nullptr);
    return;
  }
  // The lowest camera's picture is opaque in the clear colour; those above it only add what they draw.
  if (first)
    SDL_SetRenderDrawColor(sdl, clearColour_.R8(), clearColour_.G8(), clearColour_.B8(), 255);
  else
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 0);
  SDL_RenderClear(sdl);
  const CameraView view(DrawnPosition(cameraEntity), camera, ScreenRect{0, 0, logical.x, logical.y});
  DrawContext context{sdl, view, th, sprites_, fonts_};
  for (const Drawn& d : list_) d.renderer->Draw(context);
  SDL_SetRenderTarget(sdl, nullptr);
  SDL_SetTextureBlendMode(target, first ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  const float scale = px.h / logical.y;
  const SDL_Rect dst{int(std::lround(px.x)), int(std::lround(float(height) - px.y - float(th) * scale)),
                     int(std::lround(float(tw) * scale)), int(std::lround(float(th) * scale))};
  SDL_RenderSetClipRect(sdl, &clip);
  SDL_RenderCopy(sdl, target, nullptr, &dst);
  SDL_RenderSetClipRect(sdl, nullptr);
}

void DrawSystem::Render() {
  SDL_Renderer* sdl = window_.Device()->Renderer();
  SDL_SetRenderDrawColor(sdl, clearColour_.R8(), clearColour_.G8(), clearColour_.B8(), 255);
  SDL_RenderClear(sdl);
  DrawWorld();
  overlay_.Draw();
}

void DrawSystem::AfterGui() {
  overlay_.DrawGui();
  std::erase_if(captures_, [](std::future<void>& f) {
    return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  });
  for (auto& request : captureRequests_) {
    Log& log = engine_.GetLog();
    auto report = [this, written = request.written](bool ok) {
      if (written) engine_.Post([written, ok] { written(ok); });
    };
    SDL_Surface* frame = window_.CaptureFrame();
    if (!frame) {
      log.Error("screen capture " + request.file.string() + " failed: " + SDL_GetError());
      report(false);
      continue;
    }
    const std::filesystem::path target =
        request.file.is_absolute() ? request.file : engine_.Options().userData / request.file;
    captures_.push_back(std::async(std::launch::async, [frame, target, &log, report] {
      const bool ok = WritePng(frame, target, log);
      SDL_FreeSurface(frame);
      report(ok);
      // SDL keeps a failed write's error text per thread; a thread it did not start must free it itself.
      SDL_TLSCleanup();
    }));
  }
  captureRequests_.clear();
  fonts_.EndFrame();
  window_.Present();
}

void DrawSystem::CaptureScreenshot(const std::filesystem::path& file, std::function<void(bool)> written) {
  captureRequests_.push_back({file, std::move(written)});
}

void DrawSystem::FinishCaptures() {
  for (auto& f : captures_) f.wait();
  captures_.clear();
}

ComponentLoader DrawSystem::SpriteLoader() {
  return {
      "sprite",
      [this](const nlohmann::json& j, const std::string& file, const std::string& path, DataErrors& errors) {
        const JsonPlace at{file, path};
        auto checkSprite = [&](const nlohmann::json& name, const JsonPlace& where) {
          if (!name.is_string())
            errors.push_back({file, where.path, "expected a sprite name \"Sheet\" or \"Sheet:frame\""});
          else if (!sprites_.Find(name))
            errors.push_back({file, where.path, "no sprite \"" + name.get<std::string>() + "\""});
        };
        if (j.is_string()) return checkSprite(j, at);
        if (!CheckObject(
                j, {"sprite", "colour", "layer", "order", "flipX", "flipY", "material"}, at, errors,
                "a sprite name or {\"sprite\": NAME, \"colour\": C, \"layer\": L, \"order\": N, ...}"))
          return;
        if (j.contains("sprite")) checkSprite(j["sprite"], at.At("sprite"));
        CheckColour(j, "colour", sprites_.GetPalette(), at, errors);
        if (CheckString(j, "layer", at, errors) && j.contains("layer") && SortingLayerIndex(j["layer"]) < 0)
          errors.push_back(
              {file, path + "/layer", "no sorting layer \"" + j["layer"].get<std::string>() + "\""});
        CheckInteger(j, "order", at, errors);
        CheckBool(j, "flipX", at, errors);
        CheckBool(j, "flipY", at, errors);
        CheckString(j, "material", at, errors);
      },
      [this](Entity& e, const nlohmann::json& j) {
        SpriteRenderer& r = AddSpriteRenderer(e);
        if (j.is_string()) {
          r.SetSprite(sprites_.Find(j.get_ref<const std::string&>()).value_or(Sprite{}));
          return;
        }
        if (j.contains("sprite"))
          r.SetSprite(sprites_.Find(j["sprite"].get_ref<const std::string&>()).value_or(Sprite{}));
        r.colour = ColourOr(j, "colour", sprites_.GetPalette(), r.colour);
        if (j.contains("layer")) r.SetSortingLayer(j["layer"]);
        r.sortingOrder = j.value("order", 0);
        r.SetFlip(j.value("flipX", false), j.value("flipY", false));
        if (j.contains("material")) r.SetSharedMaterial(SharedMaterial(j["material"]));
      }};
}

ComponentLoader DrawSystem::TextMeshLoader() {
  return {
      "textMesh",
      [this](const nlohmann::json& j, const std::string& file, const std::string& path, DataErrors& errors) {
        const JsonPlace at{file, path};
        if (!CheckObject(
                j, {"text", "size", "colour", "align", "layer", "order"}, at, errors,
                "{\"text\": T, \"size\": N, \"colour\": C, \"align\": A, \"layer\": L, \"order\": N}"))
          return;
        CheckString(j, "text", at, errors);
        if (CheckNumber(j, "size", at, errors) && j.contains("size") && !(j["size"].get<float>() > 0))
          errors.push_back({file, path + "/size", "expected a positive size"});
        CheckColour(j, "colour", sprites_.GetPalette(), at, errors);
        if (j.contains("align") && j["align"] != "left" && j["align"] != "centre" && j["align"] != "right")
          errors.push_back({file, path + "/align", "expected \"left\", \"centre\" or \"right\""});
        if (CheckString(j, "layer", at, errors) && j.contains("layer") && SortingLayerIndex(j["layer"]) < 0)
          errors.push_back(
              {file, path + "/layer", "no sorting layer \"" + j["layer"].get<std::string>() + "\""});
        CheckInteger(j, "order", at, errors);
      },
      [this](Entity& e, const nlohmann::json& j) {
        auto& t = e.AddComponent<TextMesh>(*this, e);
        t.text = j.value("text", "");
        t.size = j.value("size", t.size);
        t.colour = ColourOr(j, "colour", sprites_.GetPalette(), t.colour);
        const std::string align = j.value("align", "centre");
        t.align = align == "left" ? TextAlign::Left : align == "right" ? TextAlign::Right : TextAlign::Centre;
        if (j.contains("layer")) t.SetSortingLayer(j["layer"]);
        t.sortingOrder = j.value("order", 0);
      }};
}

}  // namespace mox
