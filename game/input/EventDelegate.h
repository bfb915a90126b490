#pragma once

#include "game/core/events/Delegate.h"

#include "engine/core/CallbackList.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace qb {

// A listener of one of the input kit's events: {this, &CameraController::UpdateInputEvent}.
template <class Arg>
using EventDelegate = Delegate<const Arg&>;

// The combined callback of an event source: the listeners it calls, in the
// order they were added. Sending walks the listeners present when it starts,
// so a listener may add or remove listeners (the joystick pauses everyone
// else from inside its own call); one removed during the walk is not called,
// one added is called from the next send on.
template <class Arg>
class EventCallback {
 public:
  using Delegate = EventDelegate<Arg>;

  void Add(const Delegate& d) {
    if (d) list_.Add(d).Detach();
  }
  // Takes out the last one equal to `d`, if any.
  void Remove(const Delegate& d) {
    list_.RemoveLast([&](const Delegate& x) { return x == d; });
  }
  bool Contains(const Delegate& d) const {
    return list_.Contains([&](const Delegate& x) { return x == d; });
  }
  bool empty() const { return list_.empty(); }
  int size() const { return list_.size(); }
  void Clear() { list_.Clear(); }

  void Invoke(const Arg& arg) const { list_.Invoke(arg); }

 private:
  eng::CallbackList<Delegate> list_;
};

// When the listener's receiver is a component, its registration ends with
// it: `unregister(d)` runs when the component is destroyed (or, WhileEnabled,
// disabled). Event sources call this from their Register operation.
template <class Arg, class Unregister>
void EndWithReceiver(const EventDelegate<Arg>& d, Unregister unregister,
                     eng::Lifetime lifetime = eng::Lifetime::UntilDestroyed) {
  if (eng::Component* owner = d.component())
    owner->Keep(eng::Subscription::OnRelease([d, unregister] { unregister(d); }), lifetime);
}

// Appends `d` to `list` unless it is null or already there. True if added.
template <class Arg>
bool AddUnique(std::vector<EventDelegate<Arg>>& list, const EventDelegate<Arg>& d) {
  if (!d || std::find(list.begin(), list.end(), d) != list.end()) return false;
  list.push_back(d);
  return true;
}

template <class Arg>
void RemoveAll(std::vector<EventDelegate<Arg>>& list, const EventDelegate<Arg>& d) {
  list.erase(std::remove(list.begin(), list.end(), d), list.end());
}

}  // namespace qb
