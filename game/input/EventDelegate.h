#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace qb {

// A listener of one of the input kit's events. Two delegates are equal when
// they name the same receiver and the same operation, so a component can
// unregister with a freshly made delegate: {this, &CameraController::UpdateInputEvent}.
// A default-made delegate is null and every list ignores it.
template <class Arg>
class EventDelegate {
 public:
  using Function = std::function<void(const Arg&)>;

  EventDelegate() = default;

  template <class T>
  EventDelegate(T* receiver, void (T::*operation)(const Arg&))
      : receiver_(receiver),
        operation_(OperationKey(operation)),
        function_(receiver ? std::make_shared<Function>([receiver, operation](const Arg& arg) { (receiver->*operation)(arg); })
                           : nullptr) {}

  // Any callable, named by a receiver and an operation name of the caller's choosing.
  EventDelegate(const void* receiver, std::string operation, Function function)
      : receiver_(receiver),
        operation_(std::move(operation)),
        function_(function ? std::make_shared<Function>(std::move(function)) : nullptr) {}

  void operator()(const Arg& arg) const {
    if (function_) (*function_)(arg);
  }
  explicit operator bool() const { return static_cast<bool>(function_); }

  friend bool operator==(const EventDelegate& a, const EventDelegate& b) {
    return a.receiver_ == b.receiver_ && a.operation_ == b.operation_;
  }

  const void* receiver() const { return receiver_; }

 private:
  // Member function pointers have no ordering or hashing; their bytes and
  // type name them exactly.
  template <class P>
  static std::string OperationKey(P operation) {
    std::string key(typeid(P).name());
    key.push_back('#');
    key.append(reinterpret_cast<const char*>(&operation), sizeof(P));
    return key;
  }

  const void* receiver_ = nullptr;
  std::string operation_;
  std::shared_ptr<const Function> function_;
};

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
