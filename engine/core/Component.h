#pragma once

#include "engine/core/CallbackList.h"
#include "engine/core/Object.h"

#include <functional>
#include <string>
#include <vector>

namespace eng {

class GameObject;
class Transform;
class Collider;
struct Collision;
struct ComponentType;
class Routine;
class RoutineHandle;

// How long a component keeps a subscription: until it is destroyed, or only
// until it is next disabled (for subscriptions made in OnEnable).
enum class Lifetime { UntilDestroyed, WhileEnabled };

// A behaviour attached to a GameObject. The engine calls the hooks in the
// order written down in docs/lifecycle.md; components find the others they
// need once, in Awake or Start, and keep Ref handles.
class Component : public Object {
 public:
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& tag() const;
  bool CompareTag(const std::string& tag) const;

  bool enabled() const { return enabled_; }
  void set_enabled(bool enabled);
  // Enabled, on an object active in the hierarchy, and created (Awake ran).
  bool isActiveAndEnabled() const { return activeAndEnabled_; }

  // Hooks. Start runs once, before the first Update the component gets.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}

  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;

  // Routines run on this component's behalf and stop when it is destroyed or
  // its object deactivated. The routine runs at once up to its first wait.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(const RoutineHandle& handle);
  void StopAllCoroutines();

  // Calls a method registered under `method` for this component's type after
  // `delay` seconds of scaled time (and then every `repeatRate` if positive).
  // A name the type did not register is an error here, at the call, and
  // nothing is scheduled.
  void Invoke(const std::string& method, float delay);
  void InvokeRepeating(const std::string& method, float delay, float repeatRate);
  void CancelInvoke();
  void CancelInvoke(const std::string& method);
  bool IsInvoking(const std::string& method) const;
  bool IsInvoking() const;

  // Holds the subscription for this component: it is released when the
  // component is destroyed (before OnDestroy runs) or, WhileEnabled, right
  // after its next OnDisable. A destroyed component is never called back.
  void Keep(Subscription subscription, Lifetime lifetime = Lifetime::UntilDestroyed);
  // Releases everything kept WhileEnabled; with `all`, everything.
  void ReleaseSubscriptions(bool all);

  // Calls the named method on this component if its type registered one.
  // Returns whether it did.
  bool CallMethod(const std::string& method, const std::string& argument = {});

  const ComponentType* type() const { return type_; }

 protected:
  Component() = default;
  // Copies are made from the type's declared fields (ComponentType::Clone).
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

 private:
  friend class World;
  friend class GameObject;
  friend class TypeRegistry;
  friend struct ComponentType;

  GameObject* gameObject_ = nullptr;
  const ComponentType* type_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableHooked_ = false;  // OnEnable ran and OnDisable has not
  bool activeAndEnabled_ = false;
  bool destroyed_ = false;
  bool startPending_ = false;
  int updateSlot_ = -1, lateUpdateSlot_ = -1, fixedUpdateSlot_ = -1;
  std::vector<Subscription> kept_, keptWhileEnabled_;
};

}  // namespace eng
