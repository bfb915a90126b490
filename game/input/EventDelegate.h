#pragma once

#include "game/core/events/Delegate.h"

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
// order they were added. Sending walks a copy, so a listener may add or
// remove listeners (the joystick pauses everyone else from inside its own
// call); one removed during the walk is not called, one added is called from
// the next send on.
template <class Arg>
class EventCallback {
 public:
  using Delegate = EventDelegate<Arg>;

  void Add(const Delegate& d) {
    if (d) delegates_.push_back(d);
  }
  // Takes out the last one equal to `d`, if any.
  void Remove(const Delegate& d) {
    auto it = std::find(delegates_.rbegin(), delegates_.rend(), d);
    if (it != delegates_.rend()) delegates_.erase(std::next(it).base());
  }
  bool Contains(const Delegate& d) const { return std::find(delegates_.begin(), delegates_.end(), d) != delegates_.end(); }
  bool empty() const { return delegates_.empty(); }
  int size() const { return static_cast<int>(delegates_.size()); }
  void Clear() { delegates_.clear(); }

  void Invoke(const Arg& arg) const {
    const std::vector<Delegate> walk = delegates_;
    for (const Delegate& d : walk) {
      if (Contains(d)) d(arg);
    }
  }

 private:
  std::vector<Delegate> delegates_;
};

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
