#include "platform/engine/engine.h"

#include <algorithm>

#include "platform/engine/interpolation.h"

namespace mox {

namespace {
// Waits are given in float seconds and frame times add up in floats: compare to within 10 µs.
constexpr double kTimeEpsilon = 1e-5;
}  // namespace

Engine::Engine(EngineOptions options, const std::function<void(BehaviourRegistry&)>& registerBehaviours)
    : options_(std::move(options)), random_(options_.seeded ? options_.seed : std::random_device{}()) {
  log_.SetStderr(options_.logToStderr);
  if (!options_.userData.empty()) log_.OpenFile(options_.userData / "moxquest.log", options_.logCapBytes);
  registerBehaviours(registry_);
  project_ = ProjectSettings::Load(options_.gameData / "project.json", projectErrors_);
  for (auto& e : projectErrors_) log_.Error(e.Text());
  time_.fixedDeltaTime = project_.fixedStep;
  library_ = std::make_unique<SceneLibrary>(options_.gameData, registry_, project_, loaders_);
  store_ = std::make_unique<SaveStore>(options_.userData, log_);
}

Engine::~Engine() {
  if (pendingLoad_ && pendingLoad_->plan.valid()) pendingLoad_->plan.wait();
  sequences_.clear();
  entities_.clear();
  byId_.clear();
  // Systems may have worker threads that Post until they are joined: end them while posting still works.
  systems_.clear();
}

// ---- entities ----

Entity& Engine::CreateEntity(const std::string& name) {
  const EntityId id = nextId_++;
  auto e = std::make_unique<Entity>(*this, id, name);
  Entity& ref = *e;
  e->awoken_ = true;
  byId_[id] = e.get();
  entities_.push_back(std::move(e));
  return ref;
}

Entity* Engine::FindEntity(EntityId id) const {
  auto it = byId_.find(id);
  return it == byId_.end() ? nullptr : it->second;
}

namespace {

// The first active entity that MATCHES and is not destroyed, else the first active one destroyed this frame.
template <class Entities, class Match>
Entity* FirstFound(const Entities& entities, Match match) {
  Entity* doomed = nullptr;
  for (auto& e : entities)
    if (match(*e) && e->ActiveInHierarchy()) {
      if (!e->IsDestroyed()) return e.get();
      if (!doomed) doomed = e.get();
    }
  return doomed;
}

}  // namespace

Entity* Engine::Find(std::string_view name) const {
  return FirstFound(entities_, [&](const Entity& e) { return e.Name() == name; });
}

Entity* Engine::FindWithTag(std::string_view tag) const {
  return FirstFound(entities_, [&](const Entity& e) { return e.Tag() == tag; });
}

std::vector<Entity*> Engine::FindAllWithTag(std::string_view tag) const {
  std::vector<Entity*> out;
  for (auto& e : entities_)
    if (e->tag_ == tag && e->ActiveInHierarchy()) out.push_back(e.get());
  return out;
}

std::vector<Entity*> Engine::AllEntities() const {
  std::vector<Entity*> out;
  out.reserve(entities_.size());
  for (auto& e : entities_) out.push_back(e.get());
  return out;
}

Entity* Engine::Spawn(const TemplateRef& ref, Vec2 position, float rotation) {
  if (ref.Empty()) return nullptr;
  return Spawn(ref.name, position, rotation);
}

Entity* Engine::Spawn(const std::string& templateName, Vec2 position, float rotation) {
  DataErrors errors;
  auto plan = library_->Template(templateName, errors);
  if (!plan) {
    for (auto& e : errors) log_.Error(e.Text());
    log_.Error("cannot spawn template \"" + templateName + "\"");
    return nullptr;
  }
  // The cached plan is made as it is, only its root placed anew: a copy would copy all of its data.
  std::vector<Entity*> created;
  std::vector<std::pair<Entity*, const EntityPlan*>> made;
  Entity* root = Instantiate(*plan, nullptr, created, position, rotation);
  std::function<void(Entity*, const EntityPlan&)> pair = [&](Entity* e, const EntityPlan& p) {
    made.push_back({e, &p});
    for (size_t i = 0; i < p.children.size(); ++i) pair(e->children_[i], p.children[i]);
  };
  pair(root, *plan);
  ResolveAndAwake(made, created);
  return root;
}

void Engine::MarkDestroyed(Entity& e) {
  e.destroyed_ = true;
  for (Entity* c : e.children_) MarkDestroyed(*c);
  anyDestroyed_ = true;
}

void Engine::Destroy(Entity& entity, float delaySeconds) {
  if (delaySeconds > 0)
    delayedDestroys_.push_back({entity.Id(), time_.time + delaySeconds});
  else
    MarkDestroyed(entity);
}

void Engine::DontDestroyOnLoad(Entity& entity) {
  Entity* root = &entity;
  while (root->parent_) root = root->parent_;
  root->survivesLoads_ = true;
}

void Engine::RemoveDestroyed() {
  const double now = time_.time + kTimeEpsilon;
  std::erase_if(delayedDestroys_, [&](const auto& d) {
    if (d.second > now) return false;
    if (Entity* e = FindEntity(d.first)) MarkDestroyed(*e);
    return true;
  });
  if (!anyDestroyed_) return;
  anyDestroyed_ = false;
  // Children go first, so behaviours and systems see a parent's end after its children's.
  std::vector<Entity*> doomed;
  for (auto it = entities_.rbegin(); it != entities_.rend(); ++it)
    if ((*it)->destroyed_) doomed.push_back(it->get());
  for (Entity* e : doomed)
    for (size_t i = 0; i < e->behaviours_.size(); ++i) Deaden(*e->behaviours_[i]);
  for (Entity* e : doomed)
    for (auto& s : systems_) s->OnEntityRemoved(*e);
  for (Entity* e : doomed) {
    if (e->parent_ && !e->parent_->destroyed_) std::erase(e->parent_->children_, e);
    byId_.erase(e->id_);
  }
  std::erase_if(unstarted_, [](Behaviour* b) { return b->entity_->destroyed_; });
  std::erase_if(withBehaviours_, [](Entity* e) { return e->destroyed_; });
  std::erase_if(invocations_, [&](const Invocation& i) { return !byId_.count(i.entity); });
  std::erase_if(sequences_, [&](const Sequence& s) { return !byId_.count(s.entity); });
  std::erase_if(entities_, [](const std::unique_ptr<Entity>& e) { return e->destroyed_; });
}

// ---- behaviours ----

void Engine::AwakeBehaviour(Behaviour& b) {
  if (b.awoken_) return;
  b.awoken_ = true;
  b.Awake();
  unstarted_.push_back(&b);
  Enliven(b);
}

void Engine::Enliven(Behaviour& b) {
  Entity& e = *b.entity_;
  if (b.live_ || !b.awoken_ || !b.enabled_ || e.destroyed_ || !e.ActiveInHierarchy()) return;
  b.live_ = true;
  b.OnEnable();
}

void Engine::Deaden(Behaviour& b) {
  if (!b.live_) return;
  b.live_ = false;
  b.OnDisable();
}

void Engine::SetBehaviourEnabled(Behaviour& b, bool enabled) {
  if (b.enabled_ == enabled) return;
  b.enabled_ = enabled;
  if (enabled)
    Enliven(b);
  else
    Deaden(b);
}

void Engine::BehaviourAdded(Entity& e) {
  if (!withBehaviours_.empty() && withBehaviours_.back()->id_ > e.id_) withBehavioursUnsorted_ = true;
  withBehaviours_.push_back(&e);
}

void Engine::OnEntityActiveChanged(Entity& e) {
  for (auto& s : systems_) s->OnActiveChanged(e);
  if (!e.ActiveInHierarchy()) {
    // Deactivation stops the sequences of the entity and everything under it.
    for (auto& s : sequences_) {
      Entity* owner = FindEntity(s.entity);
      if (owner && !owner->ActiveInHierarchy()) s.task = Task();
    }
    std::function<void(Entity&)> disable = [&](Entity& x) {
      for (size_t i = 0; i < x.behaviours_.size(); ++i) Deaden(*x.behaviours_[i]);
      for (size_t i = 0; i < x.children_.size(); ++i) disable(*x.children_[i]);
    };
    disable(e);
    return;
  }
  std::function<void(Entity&)> wake = [&](Entity& x) {
    if (!x.active_) return;
    if (x.awoken_)
      for (size_t i = 0; i < x.behaviours_.size(); ++i) {
        AwakeBehaviour(*x.behaviours_[i]);
        Enliven(*x.behaviours_[i]);
      }
    for (size_t i = 0; i < x.children_.size(); ++i) wake(*x.children_[i]);
  };
  wake(e);
}

template <class F>
void Engine::ForEachLiveBehaviour(F&& f) {
  if (withBehavioursUnsorted_) {
    std::sort(withBehaviours_.begin(), withBehaviours_.end(),
              [](const Entity* a, const Entity* b) { return a->id_ < b->id_; });
    withBehavioursUnsorted_ = false;
  }
  // Entities that gain behaviours meanwhile are only ever appended, so the indices stay good.
  const size_t n = withBehaviours_.size();
  for (size_t i = 0; i < n && i < withBehaviours_.size(); ++i) {
    Entity* e = withBehaviours_[i];
    if (e->destroyed_) continue;
    for (size_t j = 0; j < e->behaviours_.size(); ++j) {
      Behaviour* b = e->behaviours_[j].get();
      if (b->live_ && b->started_) f(*b);
    }
  }
}

void Engine::StartPass() {
  // Start may spawn entities whose own Start must also run before this frame goes on.
  while (true) {
    std::vector<Behaviour*> ready;
    std::vector<Behaviour*> waiting;
    for (Behaviour* b : unstarted_) {
      if (b->entity_->destroyed_) continue;
      (b->live_ ? ready : waiting).push_back(b);
    }
    unstarted_ = std::move(waiting);
    if (ready.empty()) return;
    for (Behaviour* b : ready) {
      b->started_ = true;
      b->Start();
    }
  }
}

void Engine::ScheduleInvoke(Behaviour& b, const MethodSpec& method, float delay) {
  invocations_.push_back(
      {b.entity_->Id(), &b, &method, time_.time + std::max(0.0f, delay), time_.frameCount});
}

void Engine::CancelInvokes(Behaviour& b) {
  for (auto& i : invocations_)
    if (i.behaviour == &b) i.method = nullptr;
}

void Engine::InvokePass() {
  const size_t n = invocations_.size();
  const double now = time_.time + kTimeEpsilon;
  for (size_t i = 0; i < n; ++i) {
    Invocation inv = invocations_[i];
    if (!inv.method || inv.due > now) continue;
    invocations_[i].method = nullptr;
    Entity* e = FindEntity(inv.entity);
    if (!e || e->destroyed_) continue;
    inv.method->call(*inv.behaviour, MethodArg());
  }
  std::erase_if(invocations_, [&](const Invocation& i) {
    return !i.method || !byId_.count(i.entity) || FindEntity(i.entity)->destroyed_;
  });
}

void Engine::ArmSequence(Sequence& s, bool fromEndOfFrame) {
  const WaitRequest& w = s.task.Wait();
  s.readyFrame = time_.frameCount + 1;
  s.due = 0;
  if (w.kind == WaitKind::Seconds) s.due = time_.time + std::max(0.0f, w.seconds);
  if (w.kind == WaitKind::EndOfFrame && !fromEndOfFrame) s.readyFrame = time_.frameCount;
}

void Engine::StartSequence(Behaviour& b, Task task) {
  if (task.Done()) return;
  Entity& e = *b.entity_;
  if (e.destroyed_ || !e.ActiveInHierarchy()) return;
  Sequence s{e.Id(), &b, std::move(task)};
  ArmSequence(s, false);
  sequences_.push_back(std::move(s));
}

void Engine::StopSequences(Behaviour& b) {
  for (auto& s : sequences_)
    if (s.behaviour == &b) s.behaviour = nullptr;
}

void Engine::SequencePass(bool endOfFrame) {
  const size_t n = sequences_.size();
  const double now = time_.time + kTimeEpsilon;
  for (size_t i = 0; i < n; ++i) {
    Sequence& s = sequences_[i];
    if (!s.behaviour || s.task.Done()) continue;
    Entity* e = FindEntity(s.entity);
    if (!e || e->destroyed_ || !e->ActiveInHierarchy()) {
      s.behaviour = nullptr;
      continue;
    }
    const WaitRequest& w = s.task.Wait();
    if ((w.kind == WaitKind::EndOfFrame) != endOfFrame) continue;
    if (time_.frameCount < s.readyFrame) continue;
    if (w.kind == WaitKind::Seconds && s.due > now) continue;
    if (w.kind == WaitKind::Until && !w.until()) continue;
    // Resuming may start new sequences and grow the vector: take the task out while it runs.
    Task running = std::move(s.task);
    running.Resume();
    Sequence& again = sequences_[i];
    if (!again.behaviour || running.Done()) {
      again.behaviour = nullptr;
      continue;
    }
    again.task = std::move(running);
    ArmSequence(again, endOfFrame);
  }
  std::erase_if(sequences_, [](const Sequence& s) { return !s.behaviour || s.task.Done(); });
}

// ---- the frame ----

void Engine::Post(std::function<void()> fn) {
  std::lock_guard lock(postMutex_);
  posted_.push_back(std::move(fn));
}

void Engine::AddInterpolation(Interpolation& i) {
  interpolations_.push_back(&i);
}

void Engine::RemoveInterpolation(Interpolation& i) {
  std::erase(interpolations_, &i);
}

void Engine::RunFrame(float frameSeconds) {
  inFrame_ = true;
  time_.frameCount++;
  time_.unscaledDeltaTime = frameSeconds;
  const float cap = float(project_.maxStepsPerFrame) * time_.fixedDeltaTime;
  time_.deltaTime = std::min(frameSeconds * time_.timeScale, cap);
  time_.unscaledTime += frameSeconds;
  time_.time += time_.deltaTime;

  std::vector<std::function<void()>> posted;
  {
    std::lock_guard lock(postMutex_);
    posted.swap(posted_);
  }
  for (auto& fn : posted) fn();
  for (auto& s : systems_) s->BeginFrame();

  StartPass();
  FixedPass();
  StartPass();
  UpdatePass();
  InvokePass();
  SequencePass(false);
  for (auto& s : systems_) s->LateFrame();
  for (auto& s : systems_) s->Render();
  GuiPass();
  for (auto& s : systems_) s->AfterGui();
  SequencePass(true);
  inFrame_ = false;
  RemoveDestroyed();
  ProcessPendingLoad();
}

void Engine::FixedPass() {
  const double step = time_.fixedDeltaTime;
  // The frame time is capped already, so no more than maxStepsPerFrame steps are due (the bound only
  // guards against rounding) and nothing is dropped: what is left carries over to the next frame.
  physicsAccumulator_ += double(time_.deltaTime);
  int steps = 0;
  const float frameDelta = time_.deltaTime;
  while (physicsAccumulator_ + kTimeEpsilon >= step && steps <= project_.maxStepsPerFrame) {
    physicsAccumulator_ = std::max(0.0, physicsAccumulator_ - step);
    ++steps;
    StartPass();
    time_.inFixedStep = true;
    time_.deltaTime = float(step);
    for (size_t i = 0; i < interpolations_.size(); ++i) interpolations_[i]->BeforeStep();
    ForEachLiveBehaviour([](Behaviour& b) { b.FixedUpdate(); });
    for (auto& s : systems_) s->PhysicsStep(float(step));
    for (size_t i = 0; i < interpolations_.size(); ++i) interpolations_[i]->AfterStep();
    time_.inFixedStep = false;
    time_.deltaTime = frameDelta;
  }
  time_.stepFraction = step > 0 ? float(std::clamp(physicsAccumulator_ / step, 0.0, 1.0)) : 0;
}

void Engine::UpdatePass() {
  ForEachLiveBehaviour([](Behaviour& b) { b.Update(); });
}

void Engine::GuiPass() {
  ForEachLiveBehaviour([](Behaviour& b) { b.OnGUI(); });
}

void Engine::Quit() {
  ForEachLiveBehaviour([](Behaviour& b) { b.OnApplicationQuit(); });
  store_->Save();
  quit_ = true;
}

// ---- scenes ----

void Engine::LoadScene(const std::string& name) {
  pendingLoad_ = PendingLoad{name, nullptr, {}, nullptr, std::nullopt};
}

std::shared_ptr<const SceneLoadOperation> Engine::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<SceneLoadOperation>();
  op->scene = name;
  auto errors = std::make_shared<DataErrors>();
  SceneLibrary* library = library_.get();
  auto plan =
      std::async(std::launch::async, [library, name, errors] { return library->PlanScene(name, *errors); });
  if (pendingLoad_ && pendingLoad_->plan.valid()) pendingLoad_->plan.wait();
  pendingLoad_ = PendingLoad{name, op, std::move(plan), errors, std::nullopt};
  return op;
}

void Engine::ProcessPendingLoad() {
  if (!pendingLoad_) return;
  PendingLoad& load = *pendingLoad_;
  std::optional<ScenePlan> plan;
  DataErrors errors;
  if (load.operation) {
    if (load.plan.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      if (!options_.waitForLoads) {
        load.operation->progress = 0.5f;
        return;
      }
      load.plan.wait();
    }
    plan = load.plan.get();
    errors = *load.errors;
    load.operation->progress = 0.9f;
  } else if (load.ready) {
    plan = std::move(load.ready);
  } else {
    plan = library_->PlanScene(load.scene, errors);
  }
  auto op = load.operation;
  const std::string name = load.scene;
  pendingLoad_.reset();
  if (!plan) {
    for (auto& e : errors) log_.Error(e.Text());
    log_.Error("scene \"" + name + "\" could not be loaded; staying in \"" + activeScene_ + "\"");
    if (op) {
      op->failed = true;
      op->done = true;
    }
    return;
  }
  Activate(*plan);
  if (op) {
    op->progress = 1;
    op->done = true;
  }
}

bool Engine::LoadSceneNow(const std::string& name) {
  DataErrors errors;
  auto plan = library_->PlanScene(name, errors);
  if (!plan) {
    for (auto& e : errors) log_.Error(e.Text());
    log_.Error("scene \"" + name + "\" could not be loaded");
    return false;
  }
  return ActivateOrDefer(std::move(plan), name);
}

bool Engine::LoadSceneFromJson(const nlohmann::json& scene, const std::string& name) {
  DataErrors errors;
  auto plan = library_->PlanSceneJson(scene, name, "<" + name + ">", errors);
  if (!plan) {
    for (auto& e : errors) log_.Error(e.Text());
    return false;
  }
  return ActivateOrDefer(std::move(plan), name);
}

bool Engine::ActivateOrDefer(std::optional<ScenePlan> plan, const std::string& name) {
  if (inFrame_) {
    if (pendingLoad_ && pendingLoad_->plan.valid()) pendingLoad_->plan.wait();
    pendingLoad_ = PendingLoad{name, nullptr, {}, nullptr, std::move(plan)};
    return true;
  }
  Activate(*plan);
  return true;
}

void Engine::Activate(const ScenePlan& plan) {
  for (auto& e : entities_)
    if (!e->parent_ && !e->survivesLoads_) MarkDestroyed(*e);
  RemoveDestroyed();
  activeScene_ = plan.name;
  // A scene's physics starts on its own first frame: a part of a step left over from the scene before
  // would shift every step of this one against its frames, and a scene would play out differently
  // depending on what was played before it.
  physicsAccumulator_ = 0;
  time_.stepFraction = 0;
  std::vector<Entity*> created;
  std::vector<std::pair<Entity*, const EntityPlan*>> made;
  std::function<void(Entity*, const EntityPlan&)> pair = [&](Entity* e, const EntityPlan& p) {
    made.push_back({e, &p});
    for (size_t i = 0; i < p.children.size(); ++i) pair(e->children_[i], p.children[i]);
  };
  for (auto& p : plan.entities) pair(Instantiate(p, nullptr, created), p);
  ResolveAndAwake(made, created);
  store_->Flush();
  const size_t n = entities_.size();
  for (size_t i = 0; i < n && i < entities_.size(); ++i) {
    Entity* e = entities_[i].get();
    if (e->destroyed_ || !e->ActiveInHierarchy()) continue;
    for (size_t j = 0; j < e->behaviours_.size(); ++j)
      if (e->behaviours_[j]->awoken_) e->behaviours_[j]->OnSceneLoaded(activeScene_);
  }
}

Entity* Engine::Instantiate(const EntityPlan& plan, Entity* parent, std::vector<Entity*>& created) {
  return Instantiate(plan, parent, created, plan.position, plan.rotation);
}

Entity* Engine::Instantiate(const EntityPlan& plan, Entity* parent, std::vector<Entity*>& created,
                            Vec2 position, float rotation) {
  Entity& e = CreateEntity(plan.name);
  e.awoken_ = false;
  created.push_back(&e);
  e.tag_ = plan.tag;
  e.layer_ = plan.layer;
  e.active_ = plan.active;
  e.localPosition_ = position;
  e.localRotation_ = rotation;
  e.localScale_ = plan.scale;
  if (parent) {
    e.parent_ = parent;
    parent->children_.push_back(&e);
  }
  if (plan.survivesLoads && !parent) e.survivesLoads_ = true;
  for (auto& bp : plan.behaviours) {
    auto b = bp.type->create();
    b->entity_ = &e;
    b->type_ = bp.type;
    for (auto& f : bp.fields)
      if (f.fieldSpec->kind != FieldKind::Entity && f.fieldSpec->kind != FieldKind::EntityList)
        f.fieldSpec->set(*b, f.value);
    e.behaviours_.push_back(std::move(b));
  }
  if (!e.behaviours_.empty()) BehaviourAdded(e);
  for (auto& c : plan.children) Instantiate(c, &e, created);
  for (auto& [key, json] : plan.components)
    for (auto& l : loaders_)
      if (l.key == key) l.attach(e, json);
  return &e;
}

void Engine::ResolveAndAwake(const std::vector<std::pair<Entity*, const EntityPlan*>>& made,
                             std::vector<Entity*>& created) {
  auto byName = [&](const std::string& name) -> EntityRef {
    if (name.empty()) return {};
    for (Entity* c : created)
      if (c->name_ == name) return c->Ref();
    return {};
  };
  for (auto& [e, plan] : made)
    for (size_t i = 0; i < plan->behaviours.size(); ++i)
      for (auto& f : plan->behaviours[i].fields) {
        if (f.fieldSpec->kind == FieldKind::Entity)
          f.fieldSpec->set(*e->behaviours_[i], byName(f.entityNames.front()));
        if (f.fieldSpec->kind == FieldKind::EntityList) {
          std::vector<EntityRef> refs;
          for (auto& n : f.entityNames) refs.push_back(byName(n));
          f.fieldSpec->set(*e->behaviours_[i], refs);
        }
      }
  for (Entity* e : created) e->awoken_ = true;
  for (Entity* e : created) {
    if (e->destroyed_ || !e->ActiveInHierarchy()) continue;
    for (size_t i = 0; i < e->behaviours_.size(); ++i) AwakeBehaviour(*e->behaviours_[i]);
  }
}

}  // namespace mox
