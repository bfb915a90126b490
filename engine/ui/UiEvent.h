#pragma once

#include "engine/core/CallbackList.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

#include <functional>
#include <string>
#include <vector>

namespace eng {

class GameObject;

// A list of callbacks (a button's click). Listeners added in code stay
// until their subscription is released (a component keeps it:
// Keep(button->onClick.AddListener(...))); calls set in a template name a
// target object and a method registered by name. Invoking walks a snapshot,
// so a listener may add or remove listeners; one removed during the walk is
// not called. Copies (instantiated objects) keep the template's calls, not
// listeners added in code.
class UiEvent {
 public:
  using Listener = std::function<void()>;

  struct PersistentCall {
    Ref<GameObject> target;
    std::string component;  // a component type name; empty: every component that has the method
    std::string method;
    std::string argument;
  };

  Subscription AddListener(Listener listener);
  void RemoveAllListeners();
  int listenerCount() const { return listeners_.size(); }

  void Invoke();

  std::vector<PersistentCall> persistentCalls;

 private:
  CallbackList<Listener> listeners_;
};

// [{"target": "Path/From/Root", "component": "HomeView", "method": "OnClickStart", "argument": ""}]
template <>
struct FieldTraits<UiEvent> {
  static bool Load(UiEvent& v, const nlohmann::json& j, LoadContext& ctx);
  static void Remap(UiEvent& v, const ObjectRemap& map);
};

}  // namespace eng
