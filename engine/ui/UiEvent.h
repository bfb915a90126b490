#pragma once

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

#include <functional>
#include <string>
#include <vector>

namespace eng {

class GameObject;

// A list of callbacks (a button's click). Listeners added in code are
// removed by the id AddListener returned; calls set in a template name a
// target object and a method registered by name. Invoking walks a snapshot,
// so a listener may add or remove listeners; one removed during the walk is
// not called.
class UiEvent {
 public:
  using Listener = std::function<void()>;

  UiEvent() = default;
  // Copies (instantiated objects) keep the template's calls, not listeners added in code.
  UiEvent(const UiEvent& other) : persistentCalls(other.persistentCalls) {}
  UiEvent& operator=(const UiEvent& other) {
    persistentCalls = other.persistentCalls;
    return *this;
  }

  struct PersistentCall {
    Ref<GameObject> target;
    std::string component;  // a component type name; empty: every component that has the method
    std::string method;
    std::string argument;
  };

  int AddListener(Listener listener);
  void RemoveListener(int id);
  void RemoveAllListeners();
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

  void Invoke();

  std::vector<PersistentCall> persistentCalls;

 private:
  struct Entry {
    int id;
    std::shared_ptr<Listener> fn;
  };
  std::vector<Entry> listeners_;
  int nextId_ = 1;
};

// [{"target": "Path/From/Root", "component": "HomeView", "method": "OnClickStart", "argument": ""}]
template <>
struct FieldTraits<UiEvent> {
  static bool Load(UiEvent& v, const nlohmann::json& j, LoadContext& ctx);
  static void Remap(UiEvent& v, const ObjectRemap& map);
};

}  // namespace eng
