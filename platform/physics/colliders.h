#pragma once
// The colliders of an entity (data key "colliders"). Their fixtures go on the entity's own body, else on
// the nearest ancestor's body (so a child's sensor moves with its parent), else on a static body of their
// own. The entity's layer decides what they touch. Main thread only.
#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/physics/collider.h"

namespace mox {

class Colliders : public Component {
 public:
  Colliders() = default;
  explicit Colliders(std::vector<Collider> list) : list_(std::move(list)) {}

  const std::vector<Collider>& List() const { return list_; }
  // Takes effect at the next physics step; contacts of the old shapes that the new ones do not keep end.
  void Replace(std::vector<Collider> list) {
    list_ = std::move(list);
    ++version_;
  }
  uint64_t Version() const { return version_; }

 private:
  std::vector<Collider> list_;
  uint64_t version_ = 0;
};

}  // namespace mox
