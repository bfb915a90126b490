/*
 * Holds the run-time side of the component type table: lookup by name, copying through declared
 * fields, and loaders for rotations and colours. A type's fields and methods are searched from the
 * type itself up through its bases, so a derived declaration hides a base one of the same name.
 * References put off during loading are settled by RunDeferred.
 */
#include "engine/core/TypeRegistry.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace eng {
void LoadContext::RunDeferred() {
  // The list is moved out first, so a fix that defers another appends to an empty list instead of
  // the one being walked; that new fix waits for the next RunDeferred.
  auto pending = std::move(deferred_);
  deferred_.clear();
  const std::string at = this->at();
  for (auto& [path, fix] : pending) {
    set_at(path);
    fix(*this);
  }
  set_at(at);
}

GameObject* LoadContext::ResolveObject(const std::string& path) {
  if (!root_) return nullptr;
  if (path.empty()) return root_;
  Transform* t = root_->transform()->Find(path);
  return t ? t->gameObject() : nullptr;
}

std::unique_ptr<Component> ComponentType::Clone(const Component& original) const {
  if (!create) return nullptr;
  std::unique_ptr<Component> copy = create();
  copy->set_name(original.name());
  copy->enabled_ = original.enabled_;
  ForEachField([&](const FieldBinding& field) {
    // References are copied as they stand and still point at the original's objects; the binding's
    // remap is a separate step.
    if (field.copy) field.copy(*copy, original);
  });
  return copy;
}

const FieldBinding* ComponentType::FindField(const std::string& field) const {
  for (const ComponentType* t = this; t; t = t->base)
    for (const auto& f : t->fields)
      if (f.load && f.name == field) return &f;
  return nullptr;
}

const MethodBinding* ComponentType::FindMethod(const std::string& method) const {
  for (const ComponentType* t = this; t; t = t->base) {
    auto it = t->methods.find(method);
    if (it != t->methods.end()) return &it->second;
  }
  return nullptr;
}

void ComponentType::ForEachField(const std::function<void(const FieldBinding&)>& fn) const {
  for (const ComponentType* t = this; t; t = t->base)
    for (const auto& f : t->fields) fn(f);
}

TypeRegistry& TypeRegistry::Get() {
  static TypeRegistry registry;
  return registry;
}

const ComponentType* TypeRegistry::Find(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

std::vector<std::string> TypeRegistry::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, type] : byName_) names.push_back(name);
  return names;
}

// Stores a pointer to the type. Registry entries are held by unique_ptr and reused when registered
// again, so their address stays put.
void TypeRegistry::Attach(Component& component, const ComponentType& type) const { component.type_ = &type; }

bool FieldTraits<glm::quat>::Load(glm::quat& v, const nlohmann::json& j, LoadContext& ctx) {
  glm::vec3 euler;
  if (!FieldTraits<glm::vec3>::Load(euler, j, ctx)) return ctx.Expected("Euler angles [x, y, z]");
  v = Transform::Euler(euler);
  return true;
}

bool FieldTraits<Color>::Load(Color& v, const nlohmann::json& j, LoadContext& ctx) {
  static const char* kColour = "a colour (\"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a])";
  if (j.is_string()) {
    auto c = Color::FromHex(j.get<std::string>());
    if (!c) return ctx.Expected(kColour);
    v = *c;
    return true;
  }
  if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return ctx.Expected(kColour);
  // Alpha starts at 1, so [1, 0.5, 0] loads as opaque. The channels are read aside first, leaving
  // v unchanged if one is bad.
  float ch[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; i < j.size(); ++i)
    if (!Json::Read(j[i], ch[i], ctx)) return ctx.Expected(kColour);
  v = Color(ch[0], ch[1], ch[2], ch[3]);
  return true;
}

}  // namespace eng
