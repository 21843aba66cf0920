#include "platform/physics/contact_pairs.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "platform/physics/seam_guard.h"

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
    it = pairs_.emplace(key, Pair{a, b, {}, false, 0, false}).first;
  }
  return &it->second;
}

void ContactPairs::Changed(Pair& p, const Key& key) {
  if (p.changed) return;
  p.changed = true;
  changed_.push_back(key);
}

void ContactPairs::BeginContact(b2Contact* contact) {
  Key key;
  Pair* p = Find(contact, true, key);
  if (!p) return;
  p->touching.push_back(contact);
  Changed(*p, key);
}

void ContactPairs::EndContact(b2Contact* contact) {
  Key key;
  Pair* p = Find(contact, false, key);
  if (!p) return;
  std::erase(p->touching, contact);
  Changed(*p, key);
}

void ContactPairs::PreSolve(b2Contact* contact, const b2Manifold*) {
  seams_.PreSolve(contact);
}

void ContactPairs::SetManual(const std::vector<ManualTouch>& touches) {
  std::vector<Key> now;
  now.reserve(touches.size());
  for (const ManualTouch& t : touches) {
    PhysicsOwner* a = t.a;
    PhysicsOwner* b = t.b;
    if (b->id < a->id) std::swap(a, b);
    const Key key{a->id, b->id, t.trigger};
    auto it = pairs_.find(key);
    if (it == pairs_.end()) it = pairs_.emplace(key, Pair{a, b, {}, false, 0, false}).first;
    if (!it->second.manual) {
      it->second.manual = true;
      Changed(it->second, key);
    }
    now.push_back(key);
  }
  std::sort(now.begin(), now.end());
  now.erase(std::unique(now.begin(), now.end()), now.end());
  for (const Key& key : manual_)
    if (!std::binary_search(now.begin(), now.end(), key))
      if (auto it = pairs_.find(key); it != pairs_.end() && it->second.manual) {
        it->second.manual = false;
        Changed(it->second, key);
      }
  manual_ = std::move(now);
}

void ContactPairs::ForgetManual(const PhysicsOwner* owner) {
  std::erase_if(manual_, [&](const Key& key) {
    if (key.a != owner->id && key.b != owner->id) return false;
    if (auto it = pairs_.find(key); it != pairs_.end() && it->second.manual) {
      it->second.manual = false;
      Changed(it->second, key);
    }
    return true;
  });
}

void ContactPairs::Collect(bool stays, std::vector<Change>& out) {
  auto sample = [](const Pair& p) { return p.touching.empty() ? nullptr : p.touching.front(); };
  for (const Key& key : changed_) {
    Pair& p = pairs_.at(key);
    if (!p.a->listens && !p.b->listens) continue;
    if (p.before == 0 && p.Count() > 0) out.push_back({Kind::Begin, key.trigger, p.a, p.b, sample(p)});
    if (p.before > 0 && p.Count() == 0) out.push_back({Kind::End, key.trigger, p.a, p.b, nullptr});
  }
  if (stays)
    for (auto& [key, p] : pairs_)
      if (p.before > 0 && p.Count() > 0 && (p.a->listens || p.b->listens))
        out.push_back({Kind::Stay, key.trigger, p.a, p.b, sample(p)});
  for (const Key& key : changed_) {
    auto it = pairs_.find(key);
    it->second.before = it->second.Count();
    it->second.changed = false;
    if (it->second.Count() == 0) pairs_.erase(it);
  }
  changed_.clear();
}

}  // namespace mox
