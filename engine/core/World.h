#pragma once

#include "engine/core/FunctionRef.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Component;
class GameObject;
class Transform;
struct RoutineState;
class Time;

// Owns every object, the loaded scenes, and the per-frame lists of the
// components, delayed calls, delayed destroys and routines. One world is
// current at a time (the Engine installs it); game code reaches it through
// the free functions (Instantiate, Destroy, Find...).
class World {
 public:
  explicit World(Time& time);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current();
  static bool HasCurrent();

  // Objects.
  GameObject* NewObject(const std::string& name);  // a template-space object, no hooks yet
  GameObject* CloneTree(const GameObject& original);  // template-space copy with remapped refs
  // Puts a template-space tree into the live world (under parent, or as a
  // root of `scene`) and runs its hooks in hierarchy order.
  void Adopt(GameObject* root, Transform* parent, Scene* scene);
  void AdoptAll(const std::vector<GameObject*>& roots, Scene* scene);
  void Destroy(Object* object, float delay);
  void DontDestroyOnLoad(GameObject* object);
  // Every live object in loaded scenes, scene by scene, in hierarchy order.
  void ForEachObject(bool includeInactive, FunctionRef<void(GameObject&)> fn) const;

  // Scenes.
  Scene* activeScene() const { return active_; }
  Scene* persistentScene() const { return persistent_.get(); }
  Scene* CreateScene(const std::string& name);
  void SetActiveScene(Scene* scene) { active_ = scene; }
  // Destroys every root of the scene and forgets it.
  void UnloadScene(Scene* scene);
  const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }

  // Hooks, called by the component and game-object code.
  void OnComponentAdded(Component& component);
  void SetEnabled(Component& component, bool enabled);
  void SetActive(GameObject& object, bool active);

  // Frame phases, in the order the engine runs them.
  void RunPendingStarts();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  void RunRoutines(bool endOfFrame);
  void RunInvokesAndDelays();
  void FreeDestroyed();

  // Delayed calls by method name.
  void Invoke(Component& component, const std::string& method, float delay, float repeat);
  void CancelInvoke(const Component& component, const std::string* method);
  bool IsInvoking(const Component& component, const std::string* method) const;

  // Routines.
  std::shared_ptr<RoutineState> AddRoutine(std::shared_ptr<RoutineState> routine);
  void StopRoutines(const Component& owner);
  void ResumeWaitersOf(const RoutineState& finished);

  Time& time() const { return time_; }
  std::size_t liveObjectCount() const;

 private:
  struct PendingInvoke;
  struct PendingDestroy;

  void ActivateTree(GameObject& root);
  void CollectTree(GameObject& root, std::vector<GameObject*>& out) const;
  static void Visit(GameObject& go, bool includeInactive, FunctionRef<void(GameObject&)> fn);
  void RefreshHierarchyActive(GameObject& root, bool parentActive, std::vector<GameObject*>& turnedOn,
                              std::vector<GameObject*>& turnedOff);
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  void AddToLists(Component& c);
  void RemoveFromLists(Component& c);
  void DestroyNow(Object* object);
  void DestroyTree(GameObject& root);
  void DestroyComponent(Component& c, bool alone);
  void DetachFromParentOrScene(GameObject& object);
  // The phase lists keep each component's active flag beside its pointer, so
  // the walk touches a component only to call it.
  struct PhaseEntry {
    Component* component;
    bool active;
  };
  static void CompactList(std::vector<PhaseEntry>& list, int Component::*slot);
  void SetListedActive(Component& c, bool active);

  Time& time_;
  World* previous_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> objects_;  // every object, live or template
  std::vector<std::unique_ptr<Object>> graveyard_;   // destroyed, freed at end of frame
  std::vector<std::vector<GameObject*>> treeScratch_;  // DestroyTree's lists, kept
  // ForEachObject's root lists, one per nested walk, kept (a deque, so a
  // deeper walk adding a list leaves the outer walks' lists in place).
  mutable std::deque<std::vector<GameObject*>> walkScratch_;
  mutable std::size_t walkDepth_ = 0;
  static constexpr std::size_t kListsKept = 4096;
  static constexpr std::size_t kGraveyardKept = 1024;
  static constexpr std::size_t kInvokesKept = 256;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> persistent_;
  Scene* active_ = nullptr;

  std::vector<PhaseEntry> updateList_, lateUpdateList_, fixedUpdateList_;
  bool updateListDirty_ = false, lateListDirty_ = false, fixedListDirty_ = false;
  std::vector<Ref<Component>> pendingStarts_;
  std::vector<Ref<Component>> startBatch_;  // the starts being run
  bool startingBatch_ = false;
  std::vector<PendingInvoke> invokes_;
  std::vector<PendingDestroy> delayedDestroys_;
  std::vector<std::size_t> dueScratch_;
  std::vector<PendingDestroy> destroyScratch_;
  std::vector<std::shared_ptr<RoutineState>> routines_;
  // Lists of objects turned on and off by SetActive, one pair per nesting
  // level (an enable hook may activate other objects), kept so that pooled
  // objects coming and going every frame allocate nothing.
  struct ActiveChange {
    std::vector<GameObject*> on, off;
  };
  std::vector<std::unique_ptr<ActiveChange>> activeChanges_;
  std::size_t activeDepth_ = 0;
};

}  // namespace eng
