#pragma once

#include "engine/core/Component.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace qb {

// A handler taking one parameter, named by its receiver and its operation.
// Two delegates are equal when they name the same receiver and the same
// operation, so a component can unregister with a freshly made one:
// {this, &GameMgr::OnGameWin}. A default-made delegate is null. When the
// receiver is a component the delegate knows it, so the lists it is added to
// end the registration with that component.
template <class Param>
class Delegate {
 public:
  using Function = std::function<void(Param)>;

  Delegate() = default;

  // A member function of a receiver.
  template <class T>
  Delegate(T* receiver, void (T::*operation)(Param))
      : receiver_(receiver),
        component_(AsComponent(receiver)),
        operation_(OperationKey(operation)),
        function_(receiver ? std::make_shared<Function>([receiver, operation](Param p) {
          (receiver->*operation)(std::forward<Param>(p));
        })
                           : nullptr) {}

  // Any callable, named by a receiver and an operation name of the caller's choosing.
  Delegate(const void* receiver, std::string operation, Function function)
      : receiver_(receiver),
        operation_(std::move(operation)),
        function_(function ? std::make_shared<Function>(std::move(function)) : nullptr) {}
  template <class T>
    requires std::is_base_of_v<eng::Component, T>
  Delegate(T* receiver, std::string operation, Function function)
      : Delegate(static_cast<const void*>(receiver), std::move(operation), std::move(function)) {
    component_ = receiver;
  }

  void operator()(Param p) const {
    if (function_) (*function_)(std::forward<Param>(p));
  }
  explicit operator bool() const { return static_cast<bool>(function_); }

  friend bool operator==(const Delegate& a, const Delegate& b) {
    return a.receiver_ == b.receiver_ && a.operation_ == b.operation_;
  }

  const void* receiver() const { return receiver_; }
  // The receiver when it is a component, else null.
  eng::Component* component() const { return component_; }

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

  template <class T>
  static eng::Component* AsComponent(T* receiver) {
    if constexpr (std::is_base_of_v<eng::Component, T>)
      return receiver;
    else
      return nullptr;
  }

  const void* receiver_ = nullptr;
  eng::Component* component_ = nullptr;
  std::string operation_;
  std::shared_ptr<const Function> function_;
};

}  // namespace qb
