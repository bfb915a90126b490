#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace eng {

class GameObject;
class Transform;

// What a field loader needs while a template is being built: the file and
// the path of the field for error messages (JsonErrors), the template root
// for references by relative path, and a list of references resolved once
// every object of the template exists.
class LoadContext : public JsonErrors {
 public:
  LoadContext(std::string file, GameObject* root) : JsonErrors(std::move(file)), root_(root) {}

  GameObject* root() const { return root_; }
  void set_root(GameObject* root) { root_ = root; }

  // A deferred fix reports at the path that was being read when it was deferred.
  void Defer(std::function<void(LoadContext&)> fix) { deferred_.push_back({at(), std::move(fix)}); }
  void RunDeferred();

  // "" is the root itself; "A/B" a path below it.
  GameObject* ResolveObject(const std::string& path);

 private:
  GameObject* root_;
  std::vector<std::pair<std::string, std::function<void(LoadContext&)>>> deferred_;
};

using ObjectRemap = std::unordered_map<const Object*, Object*>;

// How one kind of field value is read from a template. Specialise it for new
// value types (sprites, clips, ...) next to those types.
template <class T, class = void>
struct FieldTraits;

template <class T>
concept LoadableField = requires(T& value, const nlohmann::json& json, LoadContext& ctx) {
  { FieldTraits<T>::Load(value, json, ctx) } -> std::same_as<bool>;
};

// One declared field: how a template sets it, how a copy takes it over, and
// (for references into the hierarchy) how a copy points at its own objects.
// A field without a name or loader is a setting made in code that copies
// still carry.
struct FieldBinding {
  std::string name;
  std::function<bool(Component&, const nlohmann::json&, LoadContext&)> load;
  std::function<void(Component&, const Component&)> copy;
  // Only fields that hold references into the hierarchy have one.
  std::function<void(Component&, const ObjectRemap&)> remap;
};

struct MethodBinding {
  std::function<void(Component&, const std::string&)> call;
};

// A component type as the engine knows it: its template name, how to make
// it, its fields and the methods callable by name (delayed calls, host
// messages, animation events, button bindings). The declared fields are the
// whole of what a template sets and what Instantiate copies: running state
// (tweens, loads, subscriptions, caches) is never declared, so a copy starts
// without it.
struct ComponentType {
  std::string name;
  std::type_index type = typeid(void);
  const ComponentType* base = nullptr;
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldBinding> fields;
  std::unordered_map<std::string, MethodBinding> methods;
  bool hasUpdate = false, hasLateUpdate = false, hasFixedUpdate = false;

  // A fresh component of this type with the original's enabled flag and
  // every declared field of this type and its bases; null if the type
  // cannot be created.
  std::unique_ptr<Component> Clone(const Component& original) const;

  const FieldBinding* FindField(const std::string& field) const;
  const MethodBinding* FindMethod(const std::string& method) const;
  void ForEachField(const std::function<void(const FieldBinding&)>& fn) const;
};

template <class T>
class TypeBuilder;

class TypeRegistry {
 public:
  static TypeRegistry& Get();

  // Registers T under its template name; the chain of calls on the result
  // is the type's one declaration. Registering again starts the declaration
  // over, so set-up code may run more than once.
  template <class T>
  TypeBuilder<T> Register(const std::string& name);

  // The entry for T, made on first use for types that were never registered.
  template <class T>
  ComponentType& Of();

  const ComponentType* Find(const std::string& name) const;
  std::vector<std::string> Names() const;

  void Attach(Component& component, const ComponentType& type) const;

 private:
  template <class T>
  ComponentType& Entry();

  std::unordered_map<std::type_index, std::unique_ptr<ComponentType>> byType_;
  std::map<std::string, ComponentType*> byName_;
};

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(ComponentType& type) : type_(type) {}

  template <class B>
  TypeBuilder& Base() {
    static_assert(std::is_base_of_v<B, T>);
    type_.base = &TypeRegistry::Get().Of<B>();
    return *this;
  }

  // A field read from templates under `name` and carried into copies.
  template <class F>
  TypeBuilder& Field(const std::string& name, F T::*member) {
    static_assert(LoadableField<F>, "no FieldTraits for this field type");
    return Field(name, member, [member](T& c, const nlohmann::json& json, LoadContext& ctx) {
      return FieldTraits<F>::Load(c.*member, json, ctx);
    });
  }

  // The same with a loader written by hand, for values whose template form
  // is not the member's own; `member` is what the loader sets and copies take.
  template <class F, class Load>
    requires std::is_invocable_r_v<bool, Load, T&, const nlohmann::json&, LoadContext&>
  TypeBuilder& Field(const std::string& name, F T::*member, Load load) {
    FieldBinding binding = Carried(member);
    binding.name = name;
    binding.load = [load = std::move(load)](Component& c, const nlohmann::json& json, LoadContext& ctx) {
      return load(static_cast<T&>(c), json, ctx);
    };
    type_.fields.push_back(std::move(binding));
    return *this;
  }

  // A setting made in code, never in a template, that copies still carry.
  template <class F>
  TypeBuilder& CopyOnly(F T::*member) {
    type_.fields.push_back(Carried(member));
    return *this;
  }

  // A method with no argument, or one taking the message's string.
  TypeBuilder& Method(const std::string& name, void (T::*method)()) {
    type_.methods[name] = {[method](Component& c, const std::string&) { (static_cast<T&>(c).*method)(); }};
    return *this;
  }
  TypeBuilder& Method(const std::string& name, void (T::*method)(const std::string&)) {
    type_.methods[name] = {[method](Component& c, const std::string& arg) { (static_cast<T&>(c).*method)(arg); }};
    return *this;
  }
  TypeBuilder& Method(const std::string& name, void (T::*method)(std::string)) {
    type_.methods[name] = {[method](Component& c, const std::string& arg) { (static_cast<T&>(c).*method)(arg); }};
    return *this;
  }

  ComponentType& type() { return type_; }

 private:
  template <class F>
  static FieldBinding Carried(F T::*member) {
    static_assert(std::is_copy_assignable_v<F>, "a declared field must be copyable");
    FieldBinding binding;
    binding.copy = [member](Component& to, const Component& from) {
      static_cast<T&>(to).*member = static_cast<const T&>(from).*member;
    };
    if constexpr (requires(F& v, const ObjectRemap& m) { FieldTraits<F>::Remap(v, m); }) {
      binding.remap = [member](Component& c, const ObjectRemap& map) {
        FieldTraits<F>::Remap(static_cast<T&>(c).*member, map);
      };
    }
    return binding;
  }

  ComponentType& type_;
};

// ---- implementation ----

namespace detail {
// True when T (or a base between T and Component) overrides the hook, so the
// frame loop only walks components that do something in it.
template <class T> constexpr bool kOverridesUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
template <class T> constexpr bool kOverridesLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
template <class T> constexpr bool kOverridesFixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
}  // namespace detail

template <class T>
ComponentType& TypeRegistry::Entry() {
  static_assert(std::is_base_of_v<Component, T>);
  auto it = byType_.find(typeid(T));
  if (it != byType_.end()) return *it->second;
  auto type = std::make_unique<ComponentType>();
  type->type = typeid(T);
  type->name = typeid(T).name();
  if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
    type->create = [] { return std::unique_ptr<Component>(new T()); };
  }
  type->hasUpdate = detail::kOverridesUpdate<T>;
  type->hasLateUpdate = detail::kOverridesLateUpdate<T>;
  type->hasFixedUpdate = detail::kOverridesFixedUpdate<T>;
  ComponentType& ref = *type;
  byType_.emplace(typeid(T), std::move(type));
  // Types every object has (Transform) declare their fields themselves, so
  // they hold even where nothing registered them by name.
  if constexpr (requires(TypeBuilder<T>& b) { T::Declare(b); }) {
    TypeBuilder<T> builder(ref);
    T::Declare(builder);
  }
  return ref;
}

template <class T>
ComponentType& TypeRegistry::Of() {
  return Entry<T>();
}

template <class T>
TypeBuilder<T> TypeRegistry::Register(const std::string& name) {
  ComponentType& type = Entry<T>();
  auto it = byName_.find(type.name);
  if (it != byName_.end() && it->second == &type) {
    // Registered before: this declaration replaces the last one whole.
    type.fields.clear();
    type.methods.clear();
    type.base = nullptr;
    if constexpr (requires(TypeBuilder<T>& b) { T::Declare(b); }) {
      TypeBuilder<T> builder(type);
      T::Declare(builder);
    }
  }
  if (type.name != name) {
    byName_.erase(type.name);
    type.name = name;
  }
  byName_[name] = &type;
  return TypeBuilder<T>(type);
}

// ---- field traits for the engine's value types ----

template <>
struct FieldTraits<bool> {
  static bool Load(bool& v, const nlohmann::json& j, LoadContext& ctx) { return Json::Read(j, v, ctx); }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  static bool Load(T& v, const nlohmann::json& j, LoadContext& ctx) { return Json::Read(j, v, ctx); }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
  static bool Load(T& v, const nlohmann::json& j, LoadContext& ctx) {
    std::underlying_type_t<T> n{};
    if (!Json::Read(j, n, ctx)) return false;
    v = static_cast<T>(n);
    return true;
  }
};

template <>
struct FieldTraits<std::string> {
  static bool Load(std::string& v, const nlohmann::json& j, LoadContext& ctx) { return Json::Read(j, v, ctx); }
};

template <int N>
struct FieldTraits<glm::vec<N, float, glm::defaultp>> {
  static bool Load(glm::vec<N, float, glm::defaultp>& v, const nlohmann::json& j, LoadContext& ctx) {
    static constexpr const char* kShapes[] = {"", "[x]", "[x, y]", "[x, y, z]", "[x, y, z, w]"};
    if (!j.is_array() || j.size() != N) return ctx.Expected(kShapes[N]);
    glm::vec<N, float, glm::defaultp> read;
    for (int i = 0; i < N; ++i)
      if (!Json::Read(j[i], read[i], ctx)) return ctx.Expected(kShapes[N]);
    v = read;
    return true;
  }
};

// Rotations are written as Euler angles in degrees.
template <>
struct FieldTraits<glm::quat> {
  static bool Load(glm::quat& v, const nlohmann::json& j, LoadContext& ctx);
};

template <>
struct FieldTraits<Color> {
  static bool Load(Color& v, const nlohmann::json& j, LoadContext& ctx);
};

template <class T>
struct FieldTraits<std::vector<T>, std::enable_if_t<LoadableField<T>>> {
  // A bad item is reported at its own index and the list keeps the items that read.
  static bool Load(std::vector<T>& v, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_array()) return ctx.Expected("a list");
    const std::string list = ctx.at();
    v.clear();
    v.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      ctx.set_at(list + "/" + std::to_string(i));
      // Loaded in place: a reference item defers a fix that points at its slot.
      v.emplace_back();
      if (!FieldTraits<T>::Load(v.back(), j[i], ctx)) {
        v.pop_back();
        ctx.Error("", ctx.TakeProblem("wrong value " + Json::Describe(j[i])));
      }
    }
    ctx.set_at(list);
    return true;
  }
  static void Remap(std::vector<T>& v, const ObjectRemap& map)
    requires requires(T& x) { FieldTraits<T>::Remap(x, map); }
  {
    for (T& item : v) FieldTraits<T>::Remap(item, map);
  }
};

// The cached template at a resource path (Templates::Load).
GameObject* LoadTemplateAsset(const std::string& path);

}  // namespace eng
