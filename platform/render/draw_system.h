#pragma once
// Draws every frame: clears the screen, draws the world for each camera (in increasing depth; only the
// renderers whose box overlaps the camera's view, back to front by sorting layer, order and creation; with
// a world pixel size set, into a picture of the view at that size, scaled onto the screen), then
// the screen-space interface over it; after the immediate-mode GUI it draws the GUI labels, takes the
// requested screen captures and presents. Also owns the shared materials and the "sprite" and "textMesh"
// data keys.
// Main thread.
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine_system.h"
#include "platform/engine/scene_data.h"
#include "platform/render/material.h"
#include "platform/render/screen_overlay.h"
#include "platform/render/screen_settings.h"
#include "platform/render/sprite_renderer.h"

struct SDL_Texture;

namespace mox {

class Engine;
class Entity;
class FontLibrary;
class SpriteLibrary;
class Window;

class DrawSystem : public EngineSystem {
 public:
  DrawSystem(Engine& engine, Window& window, SpriteLibrary& sprites, FontLibrary& fonts,
             ScreenOverlay& overlay, const ScreenSettings& settings);
  ~DrawSystem() override;

  void Render() override;
  void AfterGui() override;

  // Sorting layers from the project settings, back to front; -1 for an unknown name.
  int SortingLayerIndex(const std::string& name) const;
  const std::string& SortingLayerName(int index) const;
  int DefaultSortingLayer() const { return defaultLayer_; }

  // The material of that name, made on first use and kept for the engine's lifetime.
  std::shared_ptr<Material> SharedMaterial(const std::string& name);
  // A sprite renderer and its VisibilityBounds on ENTITY (replacing any it had).
  SpriteRenderer& AddSpriteRenderer(Entity& entity);

  // Writes the frame as a PNG once this frame has been drawn (after the GUI). A relative FILE lands in the
  // player's folder. The file is written by a worker thread; failures are logged.
  void CaptureScreenshot(const std::filesystem::path& file);
  // Waits for every capture still being written.
  void FinishCaptures();

  // Renderers drawn in the last frame, over all cameras.
  int DrawnLastFrame() const { return drawn_; }
  // Builds and submits the world's draw list for every camera, without clearing or presenting.
  void DrawWorld();

  ComponentLoader SpriteLoader();
  ComponentLoader TextMeshLoader();

  // Renderers register themselves for their lifetime.
  void Add(Renderer& renderer);
  void Remove(Renderer& renderer);

 private:
  struct Drawn {
    int layer;
    int order;
    uint64_t sequence;
    Renderer* renderer;
  };
  const std::vector<Entity*>& Cameras();
  // INDEX counts the cameras drawn before this one in the frame.
  void DrawCamera(Entity& cameraEntity, size_t index);
  // The picture a camera draws the world into at the world's pixel size; nullptr when there is none.
  SDL_Texture* ViewTarget(size_t camera, int width, int height);

  Engine& engine_;
  Window& window_;
  SpriteLibrary& sprites_;
  FontLibrary& fonts_;
  ScreenOverlay& overlay_;
  Colour clearColour_;
  float worldPixelsPerUnit_ = 0;
  struct Target {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
  };
  std::vector<Target> targets_;  // by camera, in drawing order
  std::vector<std::string> sortingLayers_;
  int defaultLayer_ = 0;
  std::map<std::string, std::shared_ptr<Material>> materials_;
  std::vector<Renderer*> renderers_;
  uint64_t nextSequence_ = 1;
  std::vector<Drawn> list_;
  int drawn_ = 0;
  std::vector<std::filesystem::path> captureRequests_;
  std::vector<std::future<void>> captures_;
  // Cameras are looked for again whenever the set of entities changes.
  std::vector<Entity*> cameras_;
  size_t seenEntityCount_ = 0;
  uint64_t seenLastEntity_ = 0;
};

}  // namespace mox
