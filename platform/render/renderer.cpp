#include "platform/render/renderer.h"

#include "platform/engine/engine.h"
#include "platform/render/draw_system.h"

namespace mox {

Renderer::Renderer(DrawSystem& system, Entity& entity)
    : system_(system), entity_(entity), sortingLayer_(system.DefaultSortingLayer()), sequence_(0) {
  system_.Add(*this);
}

Renderer::~Renderer() {
  system_.Remove(*this);
}

const std::string& Renderer::SortingLayerName() const {
  return system_.SortingLayerName(sortingLayer_);
}

bool Renderer::SetSortingLayer(const std::string& name) {
  const int layer = system_.SortingLayerIndex(name);
  if (layer < 0) {
    entity_.GetEngine().GetLog().Error("\"" + entity_.Name() + "\": no sorting layer \"" + name + "\"");
    return false;
  }
  sortingLayer_ = layer;
  return true;
}

}  // namespace mox
