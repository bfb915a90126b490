#include "engine/ui/UiEvent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <deque>

namespace eng {

Subscription UiEvent::AddListener(Listener listener) { return listeners_.Add(std::move(listener)); }

void UiEvent::RemoveAllListeners() { listeners_.Clear(); }

void UiEvent::Invoke() {
  // The walk is over a snapshot, so a call may change the list or destroy the
  // button. Snapshots are kept by nesting depth and reused (a deque keeps the
  // outer ones in place), so a tap in a fight allocates nothing once each
  // depth has held its longest list.
  static std::deque<std::vector<PersistentCall>> snapshots;
  static std::size_t depth = 0;
  if (snapshots.size() <= depth) snapshots.emplace_back();
  std::vector<PersistentCall>& snapshot = snapshots[depth];
  snapshot.assign(persistentCalls.begin(), persistentCalls.end());
  ++depth;
  struct Leave {
    std::size_t& depth;
    ~Leave() { --depth; }
  } leave{depth};
  for (const PersistentCall& call : snapshot) {
    GameObject* target = call.target.get();
    if (!target) {
      Log::Error("UI event: the target of \"" + call.method + "\" is gone");
      continue;
    }
    if (!call.component.empty()) {
      Component* c = target->GetComponent(call.component);
      if (!c || !c->CallMethod(call.method, call.argument))
        Log::Error("UI event: no method \"" + call.method + "\" on " + call.component + " of \"" + target->name() + "\"");
    } else if (target->SendMessage(call.method, call.argument) == 0) {
      Log::Error("UI event: no method \"" + call.method + "\" on \"" + target->name() + "\"");
    }
  }
  listeners_.Invoke();
}

bool FieldTraits<UiEvent>::Load(UiEvent& v, const nlohmann::json& j, LoadContext& ctx) {
  if (!j.is_array()) return false;
  v.persistentCalls.clear();
  for (const auto& item : j) {
    if (!item.is_object() || !item.contains("method") || !item["method"].is_string()) return false;
    UiEvent::PersistentCall call;
    call.method = item["method"].get<std::string>();
    // A call with a wrongly typed key is logged and left out; the others stay.
    std::string path;
    if (!Json::ReadMember(item, "component", call.component, ctx) || !Json::ReadMember(item, "argument", call.argument, ctx) ||
        !Json::ReadMember(item, "target", path, ctx))
      continue;
    v.persistentCalls.push_back(call);
    std::size_t index = v.persistentCalls.size() - 1;
    UiEvent* event = &v;
    ctx.Defer([event, index, path](LoadContext& c) {
      GameObject* target = c.ResolveObject(path);
      if (!target) {
        c.Error("target", "no object at \"" + path + "\"");
        return;
      }
      event->persistentCalls[index].target = target;
    });
  }
  return true;
}

void FieldTraits<UiEvent>::Remap(UiEvent& v, const ObjectRemap& map) {
  for (auto& call : v.persistentCalls)
    if (GameObject* old = call.target.get()) {
      auto it = map.find(old);
      if (it != map.end()) call.target = static_cast<GameObject*>(it->second);
    }
}

}  // namespace eng
