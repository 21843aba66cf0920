#pragma once
// Engine-side parts of an entity that are not game behaviours: bodies, colliders, sprites, audio sources.
// Owned by their entity; removed with it.
namespace mox {

class Component {
 public:
  virtual ~Component() = default;
};

}  // namespace mox
