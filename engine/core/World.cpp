/*
 * Keeps the game's objects alive, runs their hooks and steps them through a frame. Objects are
 * built as templates outside any scene; Adopt and AdoptAll give them a place and activate them,
 * which runs Awake and OnEnable and queues Start. Only after Start does a component enter the
 * lists walked by the fixed, normal and late update phases. Destruction runs the closing hooks
 * first, then moves the storage to graveyard_ until FreeDestroyed. Hooks may call back into the
 * world at nearly any point, so state flags are set before a hook is called and entries in walked
 * lists are blanked or flagged first and erased later.
 */
#include "engine/core/World.h"

#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace eng {
namespace {
// The innermost installed world. Each world remembers the one it replaced, so nested worlds behave
// like a stack.
World* g_world = nullptr;
}

// A call waiting for its time. A cancelled entry stays in invokes_ until the end of a
// RunInvokesAndDelays pass, because that pass holds indices into the list.
struct World::PendingInvoke {
  Ref<Component> target;
  // Used only to compare identity, so matching an owner does not depend on target still resolving.
  const Component* raw;
  std::string method;
  // Absolute time on the time_.time() clock, not a remaining delay.
  double due;
  // Seconds between calls; zero or less means the call is made once.
  float repeat;
  bool cancelled = false;
};

// A destroy waiting for its time. The reference lets the entry lapse quietly if the object is
// destroyed sooner by other means.
struct World::PendingDestroy {
  Ref<Object> target;
  double due;
};

World::World(Time& time) : time_(time), persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {
  // The due lists of RunInvokesAndDelays start with room for a busy frame.
  dueScratch_.reserve(64);
  destroyScratch_.reserve(64);
  // A level's worth of objects switching on and off, and of destroys in a
  // frame, without growing the lists mid-fight.
  updateList_.reserve(kListsKept);
  lateUpdateList_.reserve(kListsKept);
  fixedUpdateList_.reserve(kListsKept);
  graveyard_.reserve(kGraveyardKept);
  invokes_.reserve(kInvokesKept);
  treeScratch_.reserve(8);
  // A walk and a walk inside it, the deepest the game goes, never grow.
  for (int i = 0; i < 2; ++i) walkScratch_.emplace_back().reserve(kListsKept);
  // Saved before g_world is overwritten, so the destructor can put the outer world back.
  previous_ = g_world;
  g_world = this;
  active_ = CreateScene("Untitled");
}

World::~World() {
  // Tear down in hierarchy order so OnDestroy hooks see a consistent world.
  for (auto& scene : scenes_) UnloadScene(scene.get());
  // A copy, because destroying a root erases it from the scene's own roots_ while this loop runs.
  std::vector<GameObject*> roots = persistent_->roots_;
  for (GameObject* root : roots) DestroyNow(root);
  // Routines go before the object storage, since their state may still refer to components.
  for (auto& routine : routines_) routine->Destroy();
  routines_.clear();
  graveyard_.clear();
  // What is still stored here, such as templates that were not adopted, is freed without an
  // OnDestroy call from this class.
  objects_.clear();
  if (g_world == this) g_world = previous_;
}

World& World::Current() {
  QB_CHECK(g_world, "no engine world installed");
  return *g_world;
}

bool World::HasCurrent() { return g_world != nullptr; }

Scene* World::CreateScene(const std::string& name) {
  scenes_.push_back(std::make_unique<Scene>(name));
  return scenes_.back().get();
}

// Builds an object with its Transform already in components_[0], a position CloneTree relies on.
// The object belongs to no scene and runs no hooks until it is adopted.
GameObject* World::NewObject(const std::string& name) {
  auto object = std::unique_ptr<GameObject>(new GameObject(name));
  GameObject* raw = object.get();
  auto transform = std::make_unique<Transform>();
  TypeRegistry::Get().Attach(*transform, TypeRegistry::Get().Of<Transform>());
  transform->gameObject_ = raw;
  raw->transform_ = transform.get();
  raw->components_.push_back(std::move(transform));
  // Taken before the push, so it equals the slot the object is about to get. DestroyTree uses it
  // to find the owner entry without a search.
  raw->storeIndex_ = objects_.size();
  objects_.push_back(std::move(object));
  return raw;
}

// Works in two passes: the whole tree is copied first, and only then are reference fields
// remapped. A field may point to an object later in the tree, whose copy does not exist while the
// earlier one is being made. The returned root has no parent and no scene; Adopt supplies those.
GameObject* World::CloneTree(const GameObject& original) {
  ObjectRemap remap;
  std::vector<std::pair<const GameObject*, GameObject*>> pairs;

  std::function<GameObject*(const GameObject&, Transform*)> copy = [&](const GameObject& src, Transform* parent) {
    GameObject* dst = NewObject(src.name());
    dst->tag_ = src.tag_;
    dst->layer_ = src.layer_;
    dst->activeSelf_ = src.activeSelf_;
    // Objects and components both go into the map, since a field may refer to either.
    remap[&src] = dst;
    for (const auto& c : src.components_) {
      if (!c->alive()) continue;
      const ComponentType* type = c->type();
      if (!type || !type->create) {
        Log::Error("Instantiate: component " + (type ? type->name : std::string("?")) + " on \"" + src.name() +
                   "\" cannot be copied");
        // The copy goes on without this component, which also gets no entry in remap.
        continue;
      }
      std::unique_ptr<Component> clone = type->Clone(*c);
      TypeRegistry::Get().Attach(*clone, *type);
      clone->gameObject_ = dst;
      remap[c.get()] = clone.get();
      if (auto* t = dynamic_cast<Transform*>(clone.get())) {
        // The copy's own transform replaces the plain one NewObject made.
        t->parent_ = nullptr;
        // The cloned links would name the source's relatives. The recursion below fills in the
        // copied children instead.
        t->children_.clear();
        dst->components_[0] = std::move(clone);
        dst->transform_ = t;
      } else {
        dst->components_.push_back(std::move(clone));
      }
    }
    if (parent) {
      // Linked directly rather than through Adopt, because a template tree must not trigger
      // activation.
      dst->transform_->parent_ = parent;
      parent->children_.push_back(dst->transform_);
    }
    pairs.emplace_back(&src, dst);
    for (Transform* child : src.transform_->children_)
      if (child->gameObject()->alive()) copy(*child->gameObject(), dst->transform_);
    return dst;
  };

  GameObject* root = copy(original, nullptr);
  for (auto& [src, dst] : pairs) {
    for (auto& c : dst->components_) {
      if (!c->type()) continue;
      c->type()->ForEachField([&](const FieldBinding& field) {
        if (field.remap) field.remap(*c, remap);
      });
    }
  }
  return root;
}

// Appends in preorder, so a parent comes before its children. Hook order in AdoptAll and
// DestroyTree follows from this.
void World::CollectTree(GameObject& root, std::vector<GameObject*>& out) const {
  out.push_back(&root);
  for (Transform* child : root.transform_->children_) CollectTree(*child->gameObject(), out);
}

// A null or dead parent makes the tree a root of the given scene, or of the active scene if none
// is given. Placement is finished before ActivateTree, so hooks already see the final parent.
void World::Adopt(GameObject* root, Transform* parent, Scene* scene) {
  if (!root) return;
  std::vector<GameObject*> tree;
  CollectTree(*root, tree);
  // Cleared on the whole tree first, since RefreshHierarchyActive counts a template as inactive.
  for (GameObject* go : tree) go->isTemplate_ = false;
  if (parent && parent->gameObject()->alive()) {
    root->transform_->parent_ = parent;
    parent->children_.push_back(root->transform_);
    root->transform_->MarkStale();
  } else {
    Scene* target = scene ? scene : active_;
    root->scene_ = target;
    target->roots_.push_back(root);
  }
  ActivateTree(*root);
}

void World::AdoptAll(const std::vector<GameObject*>& roots, Scene* scene) {
  // Every object of every root joins the scene before any hook runs, so a
  // creation hook can find objects that come later in the file.
  for (GameObject* root : roots) {
    std::vector<GameObject*> tree;
    CollectTree(*root, tree);
    for (GameObject* go : tree) go->isTemplate_ = false;
    root->scene_ = scene;
    scene->roots_.push_back(root);
    // These lists are only there to satisfy the call. The second pass reads activeInHierarchy_
    // afresh, because an earlier root's hook may have switched or destroyed later objects.
    std::vector<GameObject*> on, off;
    RefreshHierarchyActive(*root, true, on, off);
  }
  std::vector<GameObject*> all;
  for (GameObject* root : roots) CollectTree(*root, all);
  for (GameObject* go : all) {
    if (!go->alive() || !go->activeInHierarchy_) continue;
    // The size is read again on each step because a hook may add components. One that was already
    // enabled when added is passed over by the flags in EnableComponent.
    for (std::size_t i = 0; i < go->components_.size(); ++i) {
      Component* c = go->components_[i].get();
      if (c->alive() && !c->destroyed_) EnableComponent(*c);
      if (!go->alive() || !go->activeInHierarchy_) break;
    }
  }
}

// Runs enable hooks only on objects that become active now. Under an inactive parent the list
// stays empty, and the hooks wait until SetActive switches the parent on.
void World::ActivateTree(GameObject& root) {
  Transform* parent = root.transform_->parent_;
  bool parentActive = parent ? parent->gameObject()->activeInHierarchy_ : true;
  std::vector<GameObject*> on, off;
  RefreshHierarchyActive(root, parentActive, on, off);
  for (GameObject* go : on) {
    for (std::size_t i = 0; i < go->components_.size(); ++i) {
      Component* c = go->components_[i].get();
      if (!go->alive() || !go->activeInHierarchy_) break;
      if (c->alive()) EnableComponent(*c);
    }
  }
}

// Recomputes activeInHierarchy below `root` and reports which objects changed.
void World::RefreshHierarchyActive(GameObject& root, bool parentActive, std::vector<GameObject*>& turnedOn,
                                   std::vector<GameObject*>& turnedOff) {
  // An object is active only if its whole chain of parents is. With the parent off, a child whose
  // activeSelf_ is true still gets false here, and keeps its own setting for when the parent
  // returns.
  bool now = parentActive && root.activeSelf_ && !root.isTemplate_ && root.alive();
  if (now != root.activeInHierarchy_) {
    root.activeInHierarchy_ = now;
    (now ? turnedOn : turnedOff).push_back(&root);
  }
  for (Transform* child : root.transform_->children_)
    RefreshHierarchyActive(*child->gameObject(), now, turnedOn, turnedOff);
}

// Brings a component as far along as its state allows, and can be called again without harm:
// awoken_ limits Awake to once, and enableHooked_ pairs each OnEnable with a later OnDisable. A
// component with enabled_ false on an active object still gets Awake, but not OnEnable or Start.
void World::EnableComponent(Component& c) {
  GameObject* go = c.gameObject_;
  if (c.destroyed_ || go->isTemplate_ || !go->activeInHierarchy_) return;
  if (!c.awoken_) {
    c.awoken_ = true;
    c.Awake();
    // Awake may have destroyed the component or switched its object off, in which case OnEnable
    // must not follow.
    if (c.destroyed_ || !go->activeInHierarchy_) return;
  }
  if (c.enabled_ && !c.enableHooked_) {
    c.enableHooked_ = true;
    c.activeAndEnabled_ = true;
    // Has no effect on the first enable, as the component holds no slots until its Start has run.
    // It matters when a started component is switched back on.
    SetListedActive(c, true);
    c.OnEnable();
    if (!c.started_ && !c.startPending_ && !c.destroyed_) {
      c.startPending_ = true;
      // Start is queued rather than called, so the other objects being activated get their Awake
      // and OnEnable first.
      pendingStarts_.emplace_back(&c);
    }
  }
}

void World::DisableComponent(Component& c) {
  if (!c.enableHooked_) return;
  // Flags drop before the hook, so an OnDisable that disables the component again returns at the
  // check above.
  c.enableHooked_ = false;
  c.activeAndEnabled_ = false;
  SetListedActive(c, false);
  c.OnDisable();
  c.ReleaseSubscriptions(false);
}

void World::OnComponentAdded(Component& c) {
  GameObject* go = c.gameObject_;
  if (!go->isTemplate_ && go->activeInHierarchy_) EnableComponent(c);
}

void World::SetEnabled(Component& c, bool enabled) {
  if (c.enabled_ == enabled) return;
  c.enabled_ = enabled;
  // The new setting is kept even on a template, and takes effect when the object is adopted.
  if (c.destroyed_ || c.gameObject_->isTemplate_) return;
  if (enabled)
    EnableComponent(c);
  else
    DisableComponent(c);
}

// Changes the object's own flag and runs hooks wherever the effective state changed below it.
// Nested calls from hooks each use the next pair of lists in activeChanges_.
void World::SetActive(GameObject& object, bool active) {
  if (object.activeSelf_ == active || object.destroyed_) {
    object.activeSelf_ = active;
    return;
  }
  object.activeSelf_ = active;
  if (object.isTemplate_) return;
  Transform* parent = object.transform_->parent_;
  bool parentActive = parent ? parent->gameObject()->activeInHierarchy_ : true;
  // Entries are held by pointer, so growing this vector in a nested call leaves the outer call's
  // change reference valid.
  if (activeDepth_ == activeChanges_.size()) activeChanges_.push_back(std::make_unique<ActiveChange>());
  ActiveChange& change = *activeChanges_[activeDepth_++];
  struct Leave {
    std::size_t& depth;
    ActiveChange& change;
    // Runs on every way out, including an exception from a hook, so the depth always matches the
    // calls in progress.
    ~Leave() {
      change.on.clear();
      change.off.clear();
      --depth;
    }
  } leave{activeDepth_, change};
  std::vector<GameObject*>& on = change.on;
  std::vector<GameObject*>& off = change.off;
  RefreshHierarchyActive(object, parentActive, on, off);
  for (GameObject* go : off) {
    for (std::size_t i = 0; i < go->components_.size(); ++i) {
      Component* c = go->components_[i].get();
      // Deactivating an object ends its components' routines. SetEnabled does not do this, so
      // routines outlive a mere disable.
      StopRoutines(*c);
      DisableComponent(*c);
    }
  }
  for (GameObject* go : on) {
    for (std::size_t i = 0; i < go->components_.size(); ++i) {
      // An enable hook may switch this object off again, and the remaining components must then
      // stay untouched.
      if (!go->activeInHierarchy_) break;
      EnableComponent(*go->components_[i]);
    }
  }
}

// Called after Start, so no phase reaches a component that has not started. The active flag is
// copied as it stands, because Start may have disabled its own component. A slot of -1 means not
// listed, which prevents a second entry.
void World::AddToLists(Component& c) {
  const ComponentType* type = c.type_;
  if (!type) return;
  if (type->hasUpdate && c.updateSlot_ < 0) {
    c.updateSlot_ = static_cast<int>(updateList_.size());
    updateList_.push_back({&c, c.activeAndEnabled_});
  }
  if (type->hasLateUpdate && c.lateUpdateSlot_ < 0) {
    c.lateUpdateSlot_ = static_cast<int>(lateUpdateList_.size());
    lateUpdateList_.push_back({&c, c.activeAndEnabled_});
  }
  if (type->hasFixedUpdate && c.fixedUpdateSlot_ < 0) {
    c.fixedUpdateSlot_ = static_cast<int>(fixedUpdateList_.size());
    fixedUpdateList_.push_back({&c, c.activeAndEnabled_});
  }
}

// Blanks entries instead of erasing them, since a phase may be walking the list and other
// components' slots must stay right. The false flag makes the walk skip the null pointer.
void World::RemoveFromLists(Component& c) {
  if (c.updateSlot_ >= 0) {
    updateList_[c.updateSlot_] = {nullptr, false};
    c.updateSlot_ = -1;
    updateListDirty_ = true;
  }
  if (c.lateUpdateSlot_ >= 0) {
    lateUpdateList_[c.lateUpdateSlot_] = {nullptr, false};
    c.lateUpdateSlot_ = -1;
    lateListDirty_ = true;
  }
  if (c.fixedUpdateSlot_ >= 0) {
    fixedUpdateList_[c.fixedUpdateSlot_] = {nullptr, false};
    c.fixedUpdateSlot_ = -1;
    fixedListDirty_ = true;
  }
}

// Closes the gaps in place, keeps the order and rewrites each slot. For example, A, null, B
// becomes A, B, and B's slot goes from 2 to 1. Runs after a walk, not during one.
void World::CompactList(std::vector<PhaseEntry>& list, int Component::*slot) {
  std::size_t out = 0;
  for (const PhaseEntry& e : list) {
    if (!e.component) continue;
    e.component->*slot = static_cast<int>(out);
    list[out++] = e;
  }
  list.resize(out);
}

// Takes effect at once: a component disabled by an earlier one in the same walk is skipped when
// its entry comes up.
void World::SetListedActive(Component& c, bool active) {
  if (c.updateSlot_ >= 0) updateList_[c.updateSlot_].active = active;
  if (c.lateUpdateSlot_ >= 0) lateUpdateList_[c.lateUpdateSlot_].active = active;
  if (c.fixedUpdateSlot_ >= 0) fixedUpdateList_[c.fixedUpdateSlot_].active = active;
}

void World::RunPendingStarts() {
  // A Start that reaches here again leaves its new components to the loop below.
  if (startingBatch_) return;
  startingBatch_ = true;
  // Starts may enable further components; keep going until none is waiting.
  // The two lists trade places and keep their storage, so a frame that
  // switches objects on allocates nothing for their starts.
  while (!pendingStarts_.empty()) {
    startBatch_.swap(pendingStarts_);
    for (std::size_t i = 0; i < startBatch_.size(); ++i) {
      Component* c = startBatch_[i].get();
      // The reference is empty if the component was destroyed while it waited.
      if (!c) continue;
      // Cleared even when Start is skipped below, so that enabling the component later can queue
      // it again.
      c->startPending_ = false;
      if (c->started_ || !c->activeAndEnabled_) continue;
      // Set before the call, so a Start that disables and re-enables its component does not queue
      // a second one.
      c->started_ = true;
      c->Start();
      if (!c->destroyed_) AddToLists(*c);
    }
    startBatch_.clear();
  }
  startingBatch_ = false;
}

void World::RunFixedUpdate() {
  RunPendingStarts();
  // The length is fixed before the walk, so a component listed meanwhile waits for the next pass.
  const std::size_t n = fixedUpdateList_.size();
  for (std::size_t i = 0; i < n; ++i) {
    const PhaseEntry& e = fixedUpdateList_[i];
    if (e.active) e.component->FixedUpdate();
  }
  if (fixedListDirty_) {
    CompactList(fixedUpdateList_, &Component::fixedUpdateSlot_);
    fixedListDirty_ = false;
  }
}

void World::RunUpdate() {
  RunPendingStarts();
  const std::size_t n = updateList_.size();
  for (std::size_t i = 0; i < n; ++i) {
    const PhaseEntry& e = updateList_[i];
    if (e.active) e.component->Update();
  }
  if (updateListDirty_) {
    CompactList(updateList_, &Component::updateSlot_);
    updateListDirty_ = false;
  }
}

// Does not run pending starts, unlike the other two phases. A component still waiting for its
// Start is not listed and so gets no LateUpdate here.
void World::RunLateUpdate() {
  const std::size_t n = lateUpdateList_.size();
  for (std::size_t i = 0; i < n; ++i) {
    const PhaseEntry& e = lateUpdateList_[i];
    if (e.active) e.component->LateUpdate();
  }
  if (lateListDirty_) {
    CompactList(lateUpdateList_, &Component::lateUpdateSlot_);
    lateListDirty_ = false;
  }
}

std::shared_ptr<RoutineState> World::AddRoutine(std::shared_ptr<RoutineState> routine) {
  routines_.push_back(routine);
  return routine;
}

// A suspended routine is destroyed at once. A running one is only asked to stop, because its state
// is in use by the code now executing. RunRoutines erases the finished entries.
void World::StopRoutines(const Component& owner) {
  for (auto& r : routines_) {
    if (r->ownerRaw != &owner || r->finished) continue;
    r->stopRequested = true;
    if (!r->running) {
      r->finished = true;
      r->Destroy();
    }
  }
}

void World::ResumeWaitersOf(const RoutineState& finished) {
  for (std::size_t i = 0; i < routines_.size(); ++i) {
    // The copied pointer keeps the routine alive, and the index stays usable, if resuming it adds
    // routines and moves the list.
    std::shared_ptr<RoutineState> r = routines_[i];
    if (!r->finished && !r->running && r->wait.kind == Wait::Kind::Routine && r->wait.routine.get() == &finished)
      ResumeRoutine(*r);
  }
}

// Resumes each routine whose wait is over. With endOfFrame true only the end-of-frame waits are
// considered; with false, all the other kinds.
void World::RunRoutines(bool endOfFrame) {
  // Routines added by a resumed one lie beyond this length and are first looked at in a later
  // pass.
  const std::size_t n = routines_.size();
  const std::int64_t frame = time_.frameCount();
  for (std::size_t i = 0; i < n; ++i) {
    std::shared_ptr<RoutineState> r = routines_[i];
    if (r->finished || r->running) continue;
    if (r->ownerRaw && !r->owner) {  // owner destroyed
      r->finished = true;
      r->Destroy();
      continue;
    }
    const Wait& w = r->wait;
    bool ready = false;
    if (w.kind == Wait::Kind::EndOfFrame) {
      ready = endOfFrame;
    } else if (!endOfFrame && frame > r->waitFrame) {
      switch (w.kind) {
        case Wait::Kind::NextFrame: ready = true; break;
        // The small tolerance absorbs rounding: a wait of 0.3 seconds that measures 0.2999999999
        // counts as over rather than costing another frame.
        case Wait::Kind::ScaledSeconds: ready = time_.time() - r->waitStart >= w.seconds - 1e-9; break;
        case Wait::Kind::RealSeconds: ready = time_.realtimeSinceStartup() - r->waitStart >= w.seconds - 1e-9; break;
        case Wait::Kind::Until: ready = !w.predicate || w.predicate(); break;
        case Wait::Kind::Operation: ready = !w.operation || w.operation->isDone; break;
        case Wait::Kind::Routine: ready = !w.routine || w.routine->finished; break;
        case Wait::Kind::EndOfFrame: break;
      }
    }
    if (ready) ResumeRoutine(*r);
  }
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                 [](const std::shared_ptr<RoutineState>& r) { return r->finished; }),
                  routines_.end());
}

void World::Invoke(Component& component, const std::string& method, float delay, float repeat) {
  const ComponentType* type = component.type();
  // A misspelt name is found where it is written, not when the delay runs out.
  QB_CHECK_OR_RETURN(type && type->FindMethod(method),
                     "Invoke: no method \"" + method + "\" on " + (type ? type->name : std::string("component")) +
                         " of \"" + (component.gameObject() ? component.gameObject()->name() : std::string()) + "\"");
  invokes_.push_back({Ref<Component>(&component), &component, method, time_.time() + delay, repeat});
}

// A null method cancels every call of the component. Entries are only flagged, so it may be called
// from within an invoked method.
void World::CancelInvoke(const Component& component, const std::string* method) {
  for (auto& inv : invokes_)
    if (inv.raw == &component && (!method || inv.method == *method)) inv.cancelled = true;
}

bool World::IsInvoking(const Component& component, const std::string* method) const {
  // A one-time call is flagged before it is made, so from inside its own method it no longer
  // counts as pending.
  return std::any_of(invokes_.begin(), invokes_.end(), [&](const PendingInvoke& inv) {
    return !inv.cancelled && inv.raw == &component && inv.target && (!method || inv.method == *method);
  });
}

void World::RunInvokesAndDelays() {
  const double now = time_.time();
  // Calls are made in due order; calls scheduled by a call wait for the next pass.
  // The lists are members so that a frame with calls due allocates nothing.
  std::vector<std::size_t>& due = dueScratch_;
  due.clear();
  // Indices stay valid through the pass, because Invoke only appends and CancelInvoke only flags.
  for (std::size_t i = 0; i < invokes_.size(); ++i)
    if (!invokes_[i].cancelled && invokes_[i].due <= now + 1e-9) due.push_back(i);
  // Ties keep the order they were scheduled in (std::stable_sort would take a buffer).
  std::sort(due.begin(), due.end(), [&](std::size_t a, std::size_t b) {
    return invokes_[a].due != invokes_[b].due ? invokes_[a].due < invokes_[b].due : a < b;
  });
  for (std::size_t i : due) {
    // Checked at call time: a call earlier in this pass may have cancelled it.
    if (invokes_[i].cancelled) continue;
    Component* c = invokes_[i].target.get();
    // A call may schedule others and move the list, so the name is taken out
    // first: moved for a one-time call, copied for a repeating one.
    std::string method;
    if (invokes_[i].repeat > 0) {
      method = invokes_[i].method;
      // Advances from the due time, not from now, so the rhythm does not drift. With due 1.0,
      // repeat 0.5 and now 2.2, one call is made and due becomes 1.5; the next pass calls again,
      // catching up one call per pass.
      invokes_[i].due += invokes_[i].repeat;
    } else {
      method = std::move(invokes_[i].method);
      // Flagged before the call, so a method may schedule itself again without its new entry being
      // mistaken for this one.
      invokes_[i].cancelled = true;
    }
    if (c) c->CallMethod(method);
  }
  due.clear();
  invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(),
                                [](const PendingInvoke& p) { return p.cancelled || !p.target; }),
                 invokes_.end());

  std::vector<PendingDestroy>& destroys = destroyScratch_;
  destroys.clear();
  // Due entries are taken out before any is destroyed, because an OnDestroy may schedule another
  // delayed destroy and change this list.
  for (auto it = delayedDestroys_.begin(); it != delayedDestroys_.end();) {
    if (it->due <= now + 1e-9) {
      destroys.push_back(*it);
      it = delayedDestroys_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& d : destroys)
    if (Object* o = d.target.get()) DestroyNow(o);
  destroys.clear();
}

// With no positive delay the hooks run before this returns; only the memory waits for
// FreeDestroyed.
void World::Destroy(Object* object, float delay) {
  if (!object || !object->alive()) return;
  if (delay > 0) {
    delayedDestroys_.push_back({Ref<Object>(object), time_.time() + delay});
    return;
  }
  DestroyNow(object);
}

void World::DestroyNow(Object* object) {
  if (!object || !object->alive()) return;
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    DestroyTree(*go);
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    // The hierarchy and other code here reach every object through its Transform, so it has to
    // last as long as the object.
    if (dynamic_cast<Transform*>(c)) {
      Log::Error("Destroy: a Transform cannot be destroyed on its own; destroy its GameObject");
      return;
    }
    DestroyComponent(*c, true);
  }
}

void World::DestroyComponent(Component& c, bool alone) {
  if (c.destroyed_) return;
  // Set first, so an OnDisable or OnDestroy that destroys the same component again returns at
  // once.
  c.destroyed_ = true;
  StopRoutines(c);
  CancelInvoke(c, nullptr);
  c.ReleaseSubscriptions(true);
  DisableComponent(c);
  if (c.awoken_) c.OnDestroy();
  // Released a second time for subscriptions the closing hooks may have made.
  c.ReleaseSubscriptions(true);
  RemoveFromLists(c);
  c.ClearLifeline();
  if (alone) {
    auto& list = c.gameObject_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != list.end()) {
      // Ownership moves rather than ends, so a component may destroy itself and still return
      // through its own method.
      graveyard_.push_back(std::move(*it));
      list.erase(it);
    }
  }
}

// Only roots have their scene_ set by Adopt, so an object has either a parent to leave or a scene
// to leave.
void World::DetachFromParentOrScene(GameObject& object) {
  if (Transform* parent = object.transform_->parent_) {
    parent->RemoveChild(object.transform_);
    object.transform_->parent_ = nullptr;
    object.transform_->MarkStale();
  } else if (object.scene_) {
    auto& roots = object.scene_->roots_;
    roots.erase(std::remove(roots.begin(), roots.end(), &object), roots.end());
    object.scene_ = nullptr;
  }
}

// Works in whole-tree passes: mark, detach, disable, OnDestroy, then release storage. All
// OnDisable hooks therefore run before the first OnDestroy, and each hook can still reach the
// memory of the rest of the tree.
void World::DestroyTree(GameObject& root) {
  if (root.destroyed_) return;
  // An OnDestroy may destroy other trees: each nested call borrows its own
  // kept list.
  std::vector<GameObject*> tree;
  if (!treeScratch_.empty()) {
    tree = std::move(treeScratch_.back());
    treeScratch_.pop_back();
  }
  tree.clear();
  struct GiveBack {
    std::vector<std::vector<GameObject*>>& scratch;
    std::vector<GameObject*>& tree;
    ~GiveBack() {
      // Returned only while there is spare capacity, so this destructor does not allocate. Beyond
      // that the list is simply freed.
      if (scratch.size() < scratch.capacity()) scratch.push_back(std::move(tree));
    }
  } giveBack{treeScratch_, tree};
  CollectTree(root, tree);
  for (GameObject* go : tree) go->destroyed_ = true;
  // Finds and child searches stop seeing the tree at once.
  DetachFromParentOrScene(root);
  for (GameObject* go : tree)
    for (auto& c : go->components_) {
      StopRoutines(*c);
      CancelInvoke(*c, nullptr);
      c->ReleaseSubscriptions(true);
      DisableComponent(*c);
    }
  for (GameObject* go : tree)
    for (std::size_t i = 0; i < go->components_.size(); ++i) {
      Component& c = *go->components_[i];
      // An OnDestroy earlier in this pass may have destroyed this component already.
      if (c.destroyed_) continue;
      c.destroyed_ = true;
      if (c.awoken_) c.OnDestroy();
      c.ReleaseSubscriptions(true);
      RemoveFromLists(c);
      c.ClearLifeline();
    }
  for (GameObject* go : tree) {
    go->activeInHierarchy_ = false;
    go->ClearLifeline();
  }
  // Memory goes at the end of the frame; raw pointers held in this call stay valid.
  for (GameObject* go : tree) {
    std::size_t index = go->storeIndex_;
    if (index >= objects_.size() || objects_[index].get() != go) continue;
    graveyard_.push_back(std::move(objects_[index]));
    // The last object fills the gap, so removal takes constant time. Removing index 1 from A, B,
    // C, D gives A, D, C, and D's storeIndex_ becomes 1. The order of objects_ therefore carries
    // no meaning.
    if (index != objects_.size() - 1) {
      objects_[index] = std::move(objects_.back());
      objects_[index]->storeIndex_ = index;
    }
    objects_.pop_back();
  }
}

// Must run when no hook or walk is in progress, as those may still hold pointers to objects
// destroyed during the frame.
void World::FreeDestroyed() { graveyard_.clear(); }

void World::DontDestroyOnLoad(GameObject* object) {
  if (!object || !object->alive()) return;
  // The whole hierarchy moves, not just the given object, since a child follows its root's scene.
  GameObject* root = object->transform_->root()->gameObject();
  if (root->scene_ == persistent_.get()) return;
  DetachFromParentOrScene(*root);
  root->scene_ = persistent_.get();
  persistent_->roots_.push_back(root);
}

void World::UnloadScene(Scene* scene) {
  if (!scene) return;
  // Copied because each destroyed root removes itself from roots_.
  std::vector<GameObject*> roots = scene->roots_;
  for (GameObject* root : roots) DestroyNow(root);
  scene->loaded_ = false;
  // No scene is active afterwards until SetActiveScene is called, so Adopt then needs a parent or
  // an explicit scene.
  if (active_ == scene) active_ = nullptr;
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == scene; });
  if (it != scenes_.end()) scenes_.erase(it);
}

void World::Visit(GameObject& go, bool includeInactive, FunctionRef<void(GameObject&)> fn) {
  if (!go.alive()) return;
  // Skipping the whole branch loses nothing, since no object below an inactive one is active.
  if (!includeInactive && !go.activeInHierarchy_) return;
  fn(go);
  // By index: the visitor may parent new children here.
  for (std::size_t i = 0; i < go.transform_->children_.size(); ++i)
    Visit(*go.transform_->children_[i]->gameObject(), includeInactive, fn);
}

void World::ForEachObject(bool includeInactive, FunctionRef<void(GameObject&)> fn) const {
  // The roots as they were when the walk began: the visitor may move
  // objects between scenes or add roots. A visitor may walk again.
  const std::size_t depth = walkDepth_++;
  // The deque grows only when walks nest deeper than before; the list is then kept for later
  // walks.
  if (walkScratch_.size() <= depth) walkScratch_.emplace_back().reserve(kListsKept);
  std::vector<GameObject*>& roots = walkScratch_[depth];
  roots.clear();
  for (const auto& s : scenes_) roots.insert(roots.end(), s->roots_.begin(), s->roots_.end());
  roots.insert(roots.end(), persistent_->roots_.begin(), persistent_->roots_.end());
  struct Leave {
    std::size_t& depth;
    ~Leave() { --depth; }
  } leave{walkDepth_};
  // A visitor may destroy roots still to come. Their memory lasts until FreeDestroyed, and Visit
  // passes over them.
  for (std::size_t i = 0; i < roots.size(); ++i) Visit(*roots[i], includeInactive, fn);
}

std::size_t World::liveObjectCount() const {
  std::size_t n = 0;
  for (const auto& o : objects_)
    if (!o->isTemplate_ && o->alive()) ++n;
  return n;
}

}  // namespace eng
