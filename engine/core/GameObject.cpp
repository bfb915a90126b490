/*
 * Creates, finds, messages, copies and destroys scene objects, leaving scene membership,
 * activation and destruction to the current World. A copy is made outside the scene, then named
 * and posed, and World::Adopt places it last. A GameObject owns its components through one list
 * whose first slot is the transform, and transform_ must point to that same component.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <sstream>

namespace eng {

GameObject::GameObject(std::string name) : Object(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
  World& world = World::Current();
  GameObject* go = world.NewObject(name);
  world.Adopt(go, parent, nullptr);
  return go;
}

void GameObject::SetActive(bool active) { World::Current().SetActive(*this, active); }

Scene* GameObject::scene() const {
  // Climbs to the root because scene_ is null on children.
  const Transform* t = transform_;
  while (t->parent()) t = t->parent();
  return t->gameObject()->scene_;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  if (!component) return nullptr;
  if (!component->type_) Log::Error("AddComponent: component has no registered type");
  Component* raw = component.get();
  // The owner must be set before OnComponentAdded below, since the component reaches its object,
  // transform and siblings through this pointer.
  raw->gameObject_ = this;
  if (auto* replacement = dynamic_cast<Transform*>(raw)) {
    // A RectTransform takes the place of the plain transform, keeping pose and hierarchy.
    replacement->TakeOverFrom(*transform_);
    components_[0] = std::move(component);
    transform_ = replacement;
    return raw;
  }
  // The list takes ownership before the world is told, so a lookup made from that call already
  // finds the new component. A destroyed object still stores the component but the world is not
  // notified.
  components_.push_back(std::move(component));
  if (World::HasCurrent() && !destroyed_) World::Current().OnComponentAdded(*raw);
  return raw;
}

Component* GameObject::AddComponent(const std::string& typeName) {
  const ComponentType* type = TypeRegistry::Get().Find(typeName);
  // A registered type with no create function cannot be built by name and is treated like an
  // unknown one.
  if (!type || !type->create) {
    Log::Error("AddComponent: unknown component type \"" + typeName + "\"");
    return nullptr;
  }
  std::unique_ptr<Component> c = type->create();
  // The type must be attached first, because AddComponent logs an error for a component without
  // one.
  TypeRegistry::Get().Attach(*c, *type);
  return AddComponent(std::move(c));
}

Component* GameObject::GetComponent(const std::string& typeName) const {
  for (const auto& c : components_) {
    if (!c->alive()) continue;
    // Climbs the registered base types, so a base type's name also finds a component of a derived
    // type. The first live match in list order wins.
    for (const ComponentType* t = c->type(); t; t = t->base)
      if (t->name == typeName) return c.get();
  }
  return nullptr;
}

int GameObject::SendMessage(const std::string& method, const std::string& argument) {
  int called = 0;
  // Copy: a called method may add or remove components.
  std::vector<Ref<Component>> targets;
  for (const auto& c : components_) targets.emplace_back(c.get());
  for (auto& ref : targets)
    if (Component* c = ref.get(); c && c->CallMethod(method, argument)) ++called;
  return called;
}

GameObject* GameObject::Find(const std::string& name) {
  if (name.empty()) return nullptr;
  GameObject* found = nullptr;
  auto slash = name.find('/');
  if (slash != std::string::npos) {
    // A path: the first segment names a root (a leading '/' anchors it explicitly).
    std::string path = name[0] == '/' ? name.substr(1) : name;
    slash = path.find('/');
    std::string rootName = path.substr(0, slash);
    std::string rest = slash == std::string::npos ? "" : path.substr(slash + 1);
    World::Current().ForEachObject(false, [&](GameObject& go) {
      if (found || go.transform()->parent() || go.name() != rootName) return;
      Transform* t = rest.empty() ? go.transform() : go.transform()->Find(rest);
      // The walk's filter covers the root, not the child reached from it, so the child's own
      // activity is checked here. If it fails, another root of the same name may still match.
      if (t && t->gameObject()->activeInHierarchy()) found = t->gameObject();
    });
    return found;
  }
  World::Current().ForEachObject(false, [&](GameObject& go) {
    if (!found && go.name() == name) found = &go;
  });
  return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
  std::vector<GameObject*> out;
  World::Current().ForEachObject(false, [&](GameObject& go) {
    if (go.tag() == tag) out.push_back(&go);
  });
  return out;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
  auto all = FindGameObjectsWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

namespace {
// The copy, named as the game expects, still outside the scene; null (logged) for a dead original.
GameObject* CopyOf(const GameObject* original) {
  if (!original || !original->alive()) {
    Log::Error("Instantiate: the original is null or destroyed");
    return nullptr;
  }
  GameObject* copy = World::Current().CloneTree(*original);
  // The suffix is added to the original's current name, so copying "Soldier(Clone)" gives
  // "Soldier(Clone)(Clone)".
  copy->set_name(original->name() + "(Clone)");
  return copy;
}
}  // namespace

GameObject* Instantiate(const GameObject* original, Transform* parent) {
  GameObject* copy = CopyOf(original);
  if (!copy) return nullptr;
  // A template keeps its own local pose even without a parent. For a live original at local
  // (1,0,0) under an unrotated, unscaled parent at (10,0,0), the parentless copy starts at
  // (11,0,0).
  if (!original->isTemplate() && !parent) {
    // A live object's copy without a parent starts where the original is in the world;
    // with a parent it keeps the original's local pose under that parent.
    copy->transform()->set_localPosition(original->transform()->position());
    copy->transform()->set_localRotation(original->transform()->rotation());
    copy->transform()->set_localScale(original->transform()->lossyScale());
  }
  World::Current().Adopt(copy, parent, nullptr);
  return copy;
}

GameObject* Instantiate(const GameObject* original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
  GameObject* copy = CopyOf(original);
  if (!copy) return nullptr;
  Transform* t = copy->transform();
  if (parent) {
    // The position and rotation passed in are in world space, but the copy stores them relative to
    // its parent. With an unrotated, unscaled parent at (10,0,0), world (12,0,0) becomes local
    // (2,0,0).
    t->set_localPosition(parent->InverseTransformPoint(position));
    // World rotation is parent times local, so the parent's inverse goes on the left; quaternion
    // products do not commute. The local scale is left as copied, so the parent's scale still
    // applies to it.
    t->set_localRotation(glm::inverse(parent->rotation()) * rotation);
  } else {
    t->set_localPosition(position);
    t->set_localRotation(rotation);
  }
  World::Current().Adopt(copy, parent, nullptr);
  return copy;
}

void Destroy(Object* object, float delay) {
  // Null is ignored before the world is asked for, so such a call needs no current World.
  if (object) World::Current().Destroy(object, delay);
}

void DestroyImmediate(Object* object) {
  if (object) World::Current().Destroy(object, 0.0f);
}

void DontDestroyOnLoad(GameObject* object) { World::Current().DontDestroyOnLoad(object); }

}  // namespace eng
