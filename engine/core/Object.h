#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace eng {

class Object;

// Shared by an object and every handle to it. Destroying the object clears
// `object`, so every handle reads null from that moment on.
struct Lifeline {
  Object* object = nullptr;
};

// Base of everything in a scene: game objects and their components. Objects
// are owned by the engine's world; game code holds them through Ref<T>.
class Object {
 public:
  virtual ~Object();

  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }
  std::uint64_t instanceId() const { return instanceId_; }

  // False once Destroy has taken effect.
  bool alive() const { return lifeline_->object != nullptr; }
  const std::shared_ptr<Lifeline>& lifeline() const { return lifeline_; }

 protected:
  Object();
  explicit Object(std::string name);
  // A copy is a new object: new id, new lifeline; only the name comes along.
  Object(const Object& other);
  Object& operator=(const Object&) = delete;

  void ClearLifeline() { lifeline_->object = nullptr; }

 private:
  friend class World;
  std::string name_;
  std::uint64_t instanceId_;
  std::shared_ptr<Lifeline> lifeline_;
};

// A weak handle: the only way to keep another object across frames. It reads
// as null once its object is destroyed (or its scene unloaded).
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) {
    if (object) lifeline_ = object->lifeline();
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const {
    return lifeline_ && lifeline_->object ? static_cast<T*>(lifeline_->object) : nullptr;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }

  void reset() { lifeline_.reset(); }

  // Two handles are equal when they name the same live object (or are both null).
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

 private:
  std::shared_ptr<Lifeline> lifeline_;
};

}  // namespace eng
