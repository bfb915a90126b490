#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

namespace eng {

class Scene;

// A node of the scene graph: name, tag, layer, activation, one Transform and
// the components it owns. The world owns every GameObject; create them with
// GameObject::Create or Instantiate, remove them with Destroy.
class GameObject final : public Object {
 public:
  // A new, active object in the active scene (or under `parent`).
  static GameObject* Create(const std::string& name = "GameObject", Transform* parent = nullptr);

  ~GameObject() override;

  Transform* transform() const { return transform_; }
  const std::string& tag() const { return tag_; }
  void set_tag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void set_layer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // The scene this object's root belongs to; null for loaded templates.
  Scene* scene() const;
  // Loaded templates live outside every scene and never run hooks.
  bool isTemplate() const { return isTemplate_; }

  template <class T, class... Args> T* AddComponent(Args&&... args);
  // Adds a component made elsewhere (for example by the component registry).
  Component* AddComponent(std::unique_ptr<Component> component);
  // Adds a component by its registered type name; null (logged) if unknown.
  Component* AddComponent(const std::string& typeName);

  template <class T> T* GetComponent() const;
  template <class T> std::vector<T*> GetComponents() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // The same into a list the caller keeps, so that asking every frame allocates nothing.
  template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;
  Component* GetComponent(const std::string& typeName) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls `method` on every component whose type registered it. Returns the number called.
  int SendMessage(const std::string& method, const std::string& argument = {});

  // The first active object with this name (or "a/b" path from a root) in any loaded scene.
  static GameObject* Find(const std::string& name);
  static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);
  static GameObject* FindWithTag(const std::string& tag);

 private:
  friend class World;
  friend class Transform;
  friend class Scene;
  explicit GameObject(std::string name);

  template <class T> static void CollectInChildren(const Transform* t, bool includeInactive, std::vector<T*>& out, bool firstOnly);
  template <class T> static T* FirstInChildren(const Transform* t, bool includeInactive);

  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool isTemplate_ = true;
  bool destroyed_ = false;
  Scene* scene_ = nullptr;  // set on roots only
  std::size_t storeIndex_ = 0;
};

// Free functions in the style the game is written in.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject* original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);
template <class T> T* Instantiate(const T* original, Transform* parent = nullptr) {
  GameObject* copy = Instantiate(original->gameObject(), parent);
  return copy ? copy->template GetComponent<T>() : nullptr;
}
void Destroy(Object* object, float delay = 0.0f);
void DestroyImmediate(Object* object);
void DontDestroyOnLoad(GameObject* object);

template <class T> T* FindObjectOfType(bool includeInactive = false);
template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false);

// ---- template implementations ----

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = component.get();
  TypeRegistry::Get().Attach(*raw, TypeRegistry::Get().template Of<T>());
  AddComponent(std::move(component));
  return raw;
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && t->alive()) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && t->alive()) out.push_back(t);
  return out;
}

template <class T>
void GameObject::CollectInChildren(const Transform* t, bool includeInactive, std::vector<T*>& out, bool firstOnly) {
  const GameObject* go = t->gameObject();
  if (!go->alive()) return;
  if (!includeInactive && !go->activeInHierarchy_ && !go->isTemplate_) return;
  if (!includeInactive && go->isTemplate_ && !go->activeSelf_) return;
  for (const auto& c : go->components_) {
    if (auto* typed = dynamic_cast<T*>(c.get()); typed && typed->alive()) {
      out.push_back(typed);
      if (firstOnly) return;
    }
  }
  for (Transform* child : t->children()) {
    CollectInChildren(child, includeInactive, out, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}

// The same walk as CollectInChildren, stopping at the first match with no list.
template <class T>
T* GameObject::FirstInChildren(const Transform* t, bool includeInactive) {
  const GameObject* go = t->gameObject();
  if (!go->alive()) return nullptr;
  if (!includeInactive && !go->activeInHierarchy_ && !go->isTemplate_) return nullptr;
  if (!includeInactive && go->isTemplate_ && !go->activeSelf_) return nullptr;
  for (const auto& c : go->components_)
    if (auto* typed = dynamic_cast<T*>(c.get()); typed && typed->alive()) return typed;
  for (Transform* child : t->children())
    if (T* found = FirstInChildren<T>(child, includeInactive)) return found;
  return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  return FirstInChildren<T>(transform_, includeInactive);
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(transform_, includeInactive, out, false);
  return out;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  out.clear();
  CollectInChildren(transform_, includeInactive, out, false);
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (Transform* t = transform_; t; t = t->parent())
    if (T* found = t->gameObject()->template GetComponent<T>()) return found;
  return nullptr;
}

// A reference to an object of the same template, or to the component of the
// field's type on it: {"ref": "Child/Path"} ("" is the template root); or to a
// loaded template asset: {"asset": "Prefabs/..."}.

template <class T>
struct FieldTraits<Ref<T>> {
  static bool Load(Ref<T>& v, const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_null()) {
      v.reset();
      return true;
    }
    if (!j.is_object()) return false;
    if (j.contains("ref") && j["ref"].is_string()) {
      std::string path = j["ref"].get<std::string>();
      Ref<T>* target = &v;
      ctx.Defer([target, path](LoadContext& c) {
        GameObject* object = c.ResolveObject(path);
        if constexpr (std::is_same_v<T, GameObject>) {
          *target = object;
        } else {
          *target = object ? object->template GetComponent<T>() : nullptr;
        }
        if (!*target) c.Error("ref", "no " + std::string(std::is_same_v<T, GameObject> ? "object" : "component") + " at \"" + path + "\"");
      });
      return true;
    }
    if (j.contains("asset") && j["asset"].is_string()) {
      GameObject* asset = LoadTemplateAsset(j["asset"].get<std::string>());
      if (!asset) {
        ctx.Error("asset", "no template \"" + j["asset"].get<std::string>() + "\"");
        return true;
      }
      if constexpr (std::is_same_v<T, GameObject>) {
        v = asset;
      } else {
        v = asset->template GetComponent<T>();
      }
      return true;
    }
    return false;
  }
  static void Remap(Ref<T>& v, const ObjectRemap& map) {
    if (T* old = v.get()) {
      auto it = map.find(old);
      if (it != map.end()) v = static_cast<T*>(it->second);
    }
  }
};

template <class T> T* Component::GetComponent() const { return gameObject_->template GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->template GetComponentInChildren<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_->template GetComponentsInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const {
  return gameObject_->template GetComponentInParent<T>();
}

}  // namespace eng

#include "engine/core/World.h"

namespace eng {

template <class T>
T* FindObjectOfType(bool includeInactive) {
  T* found = nullptr;
  World::Current().ForEachObject(includeInactive, [&](GameObject& go) {
    if (found) return;
    found = go.GetComponent<T>();
    if (found && !includeInactive && !found->enabled()) found = nullptr;
  });
  return found;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  World::Current().ForEachObject(includeInactive, [&](GameObject& go) {
    for (T* c : go.GetComponents<T>())
      if (includeInactive || c->enabled()) out.push_back(c);
  });
  return out;
}

}  // namespace eng
