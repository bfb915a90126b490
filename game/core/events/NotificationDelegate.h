#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>

namespace qb {

class NotificationArgs;

// A handler on the event bus. It receives the posted record, or null when
// the name was posted without arguments. Two handlers are equal when they
// name the same receiver and the same operation; unregistering matches on
// that, so a component can unregister with a freshly made handler.
class NotificationDelegate {
 public:
  using Function = std::function<void(NotificationArgs*)>;

  NotificationDelegate() = default;

  // A member function of a receiver: {this, &GameMgr::OnGameWin}.
  template <class T>
  NotificationDelegate(T* receiver, void (T::*operation)(NotificationArgs*))
      : receiver_(receiver),
        operation_(OperationKey(operation)),
        function_(std::make_shared<Function>([receiver, operation](NotificationArgs* args) { (receiver->*operation)(args); })) {}

  // Any callable, named by its receiver and an operation name of the caller's choosing.
  NotificationDelegate(const void* receiver, std::string operation, Function function)
      : receiver_(receiver), operation_(std::move(operation)), function_(std::make_shared<Function>(std::move(function))) {}

  void operator()(NotificationArgs* args) const {
    if (function_ && *function_) (*function_)(args);
  }
  explicit operator bool() const { return function_ && *function_; }

  friend bool operator==(const NotificationDelegate& a, const NotificationDelegate& b) {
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

}  // namespace qb
