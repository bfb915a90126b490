/*
 * Ties a component to its game object and the current World, to which most calls are forwarded.
 * Settled here are the ownership of subscriptions, the stopping of a single routine and calls to
 * methods by name. Once destroyed_ is set, the component keeps no subscription, starts no routine
 * and answers no call by name.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"

namespace eng {

Component::~Component() = default;

void Component::Keep(Subscription subscription, Lifetime lifetime) {
  if (!subscription.active()) return;
  // A component already gone releases at once rather than keep it forever.
  if (destroyed_) {
    subscription.Release();
    return;
  }
  auto& list = lifetime == Lifetime::WhileEnabled ? keptWhileEnabled_ : kept_;
  // Subscriptions released elsewhere are dropped at each add, so the list does not grow with dead
  // ones.
  std::erase_if(list, [](const Subscription& s) { return !s.active(); });
  list.push_back(std::move(subscription));
}

void Component::ReleaseSubscriptions(bool all) {
  // Moved out first: a release may run code that keeps new ones.
  auto enabled = std::move(keptWhileEnabled_);
  keptWhileEnabled_.clear();
  // Destroying the handles releases them; whatever is kept meanwhile lands in the emptied member
  // list, not in the one being destroyed.
  enabled.clear();
  if (!all) return;
  auto kept = std::move(kept_);
  kept_.clear();
  kept.clear();
}

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

// Needs a game object, unlike transform, which gives null without one.
const std::string& Component::tag() const { return gameObject_->tag(); }

bool Component::CompareTag(const std::string& tag) const { return gameObject_->CompareTag(tag); }

void Component::set_enabled(bool enabled) {
  // Without an object or a world, only the flag changes.
  if (gameObject_ && World::HasCurrent())
    World::Current().SetEnabled(*this, enabled);
  else
    enabled_ = enabled;
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyed_) {
    Log::Error("StartCoroutine: \"" + (gameObject_ ? gameObject_->name() : std::string()) +
               "\" is inactive; the routine does not start");
    return {};
  }
  return StartRoutine(this, std::move(routine));
}

void Component::StopCoroutine(const RoutineHandle& handle) {
  const auto& state = handle.state();
  if (!state || state->finished) return;
  // A routine may stop itself while running, and its state must not be destroyed under it; then
  // only the request is left. A suspended one is finished and destroyed at once.
  state->stopRequested = true;
  if (!state->running) {
    state->finished = true;
    state->Destroy();
  }
}

void Component::StopAllCoroutines() { World::Current().StopRoutines(*this); }

void Component::Invoke(const std::string& method, float delay) { World::Current().Invoke(*this, method, delay, 0); }

void Component::InvokeRepeating(const std::string& method, float delay, float repeatRate) {
  World::Current().Invoke(*this, method, delay, repeatRate);
}

// A null name stands for every method; the overload below passes the address of one.
void Component::CancelInvoke() { World::Current().CancelInvoke(*this, nullptr); }
void Component::CancelInvoke(const std::string& method) { World::Current().CancelInvoke(*this, &method); }
bool Component::IsInvoking(const std::string& method) const { return World::Current().IsInvoking(*this, &method); }
bool Component::IsInvoking() const { return World::Current().IsInvoking(*this, nullptr); }

// True means the method was found and called; a missing type, a destroyed component or an unknown
// name gives false.
bool Component::CallMethod(const std::string& method, const std::string& argument) {
  if (!type_ || destroyed_) return false;
  const MethodBinding* binding = type_->FindMethod(method);
  if (!binding) return false;
  binding->call(*this, argument);
  return true;
}

}  // namespace eng
