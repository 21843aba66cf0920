#include "platform/physics/contact_pairs.h"

#include <box2d/box2d.h>

#include <algorithm>

namespace mox {

namespace {

PhysicsOwner* OwnerOf(b2Fixture* f) {
  return reinterpret_cast<PhysicsOwner*>(f->GetUserData().pointer);
}

}  // namespace

ContactPairs::Pair* ContactPairs::Find(b2Contact* contact, bool create, Key& key) {
  PhysicsOwner* a = OwnerOf(contact->GetFixtureA());
  PhysicsOwner* b = OwnerOf(contact->GetFixtureB());
  if (!a || !b || a == b) return nullptr;
  if (b->id < a->id) std::swap(a, b);
  key = {a->id, b->id, contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor()};
  auto it = pairs_.find(key);
  if (it == pairs_.end()) {
    if (!create) return nullptr;
    it = pairs_.emplace(key, Pair{a, b, {}, 0, false}).first;
  }
  return &it->second;
}

void ContactPairs::BeginContact(b2Contact* contact) {
  Key key;
  Pair* p = Find(contact, true, key);
  if (!p) return;
  p->touching.push_back(contact);
  if (!p->changed) {
    p->changed = true;
    changed_.push_back(key);
  }
}

void ContactPairs::EndContact(b2Contact* contact) {
  Key key;
  Pair* p = Find(contact, false, key);
  if (!p) return;
  std::erase(p->touching, contact);
  if (!p->changed) {
    p->changed = true;
    changed_.push_back(key);
  }
}

void ContactPairs::Collect(bool stays, std::vector<Change>& out) {
  for (const Key& key : changed_) {
    Pair& p = pairs_.at(key);
    if (!p.a->listens && !p.b->listens) continue;
    if (p.before == 0 && !p.touching.empty())
      out.push_back({Kind::Begin, key.trigger, p.a, p.b, p.touching.front()});
    if (p.before > 0 && p.touching.empty()) out.push_back({Kind::End, key.trigger, p.a, p.b, nullptr});
  }
  if (stays)
    for (auto& [key, p] : pairs_)
      if (p.before > 0 && !p.touching.empty() && (p.a->listens || p.b->listens))
        out.push_back({Kind::Stay, key.trigger, p.a, p.b, p.touching.front()});
  for (const Key& key : changed_) {
    auto it = pairs_.find(key);
    it->second.before = it->second.touching.size();
    it->second.changed = false;
    if (it->second.touching.empty()) pairs_.erase(it);
  }
  changed_.clear();
}

}  // namespace mox
