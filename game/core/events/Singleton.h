#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

namespace qb {

// A plain object made with its default constructor on first use and kept
// for the whole run. Main thread only, so no locking.
template <class T>
class Singleton {
 public:
  static T& Instance() {
    static T instance;
    return instance;
  }

 protected:
  Singleton() = default;
};

namespace detail {
// The name a component type is known by: its registered template name, or
// its C++ name without namespaces when it was never registered.
template <class T>
std::string ComponentTypeName() {
  const eng::ComponentType& type = eng::TypeRegistry::Get().Of<T>();
  if (type.name != typeid(T).name()) return type.name;
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status),
                                                   std::free);
  std::string name = status == 0 && demangled ? demangled.get() : typeid(T).name();
  if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
  return name;
}
}  // namespace detail

// A manager component reached through Instance(): the remembered component,
// else one already in a loaded scene (even one whose creation hook has not
// run yet, as while a scene is being built), else a new scene object named
// after the type, kept across scene loads. The handle reads null once the
// component is destroyed, so the next Instance() finds or makes another.
template <class T>
class MonoSingleton : public eng::Component {
 public:
  static T* Instance() {
    if (T* remembered = instance_.get()) return remembered;
    if (!eng::World::HasCurrent()) return nullptr;
    if (T* found = eng::FindObjectOfType<T>()) {
      instance_ = found;
      return found;
    }
    eng::GameObject* holder = eng::GameObject::Create(detail::ComponentTypeName<T>());
    eng::DontDestroyOnLoad(holder);
    // A creation hook that asks for Instance() finds this one already
    // attached and takes it.
    T* made = holder->AddComponent<T>();
    if (!instance_) instance_ = made;
    return instance_.get();
  }
  // Whether an instance is remembered and alive, without making one.
  static bool HasInstance() { return static_cast<bool>(instance_); }

 protected:
  MonoSingleton() = default;

 private:
  static inline eng::Ref<T> instance_;
};

// A component with a static Instance that it fills itself when it is
// created; nothing makes one on demand. Derived classes that override Awake
// call SelfRegistered<T>::Awake() first.
template <class T>
class SelfRegistered : public eng::Component {
 public:
  static T* Instance() { return instance_.get(); }

  void Awake() override { instance_ = static_cast<T*>(this); }

 protected:
  SelfRegistered() = default;
  // Forgets the instance if it is this one.
  void ClearInstance() {
    if (instance_.get() == this) instance_.reset();
  }

 private:
  static inline eng::Ref<T> instance_;
};

}  // namespace qb
