#include "engine/core/Templates.h"

#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

#include <unordered_map>
#include <unordered_set>

namespace eng {
namespace {

using nlohmann::json;

std::unordered_map<std::string, Ref<GameObject>>& Cache() {
  static std::unordered_map<std::string, Ref<GameObject>> cache;
  return cache;
}

// Template paths being loaded right now, to stop a template that nests itself.
std::unordered_set<std::string>& Loading() {
  static std::unordered_set<std::string> loading;
  return loading;
}

const std::unordered_set<std::string> kObjectKeys = {"name", "tag", "layer", "active", "transform",
                                                      "components", "children", "template", "overrides", "rect"};

class Builder {
 public:
  explicit Builder(LoadContext& ctx) : ctx_(ctx) {}

  GameObject* BuildEntry(const json& j, const std::string& where, Transform* parent) {
    if (!j.is_object()) {
      ctx_.Error(where, "an object must be a JSON object");
      return nullptr;
    }
    GameObject* go = nullptr;
    if (j.contains("template")) {
      if (!j["template"].is_string()) {
        ctx_.Error(where + "/template", "must be a resource path");
        return nullptr;
      }
      std::string path = j["template"].get<std::string>();
      GameObject* source = Templates::Load(path);
      if (!source) {
        ctx_.Error(where + "/template", "no template \"" + path + "\"");
        return nullptr;
      }
      go = World::Current().CloneTree(*source);
    } else {
      go = World::Current().NewObject(j.value("name", std::string("GameObject")));
    }
    if (parent) {
      go->transform()->SetParent(parent, false);
    }
    if (!ctx_.root()) ctx_.set_root(go);
    Apply(*go, j, where);
    if (j.contains("overrides")) ApplyOverrides(*go, j["overrides"], where + "/overrides");
    return go;
  }

 private:
  void Apply(GameObject& go, const json& j, const std::string& where) {
    for (auto it = j.begin(); it != j.end(); ++it)
      if (!kObjectKeys.count(it.key())) ctx_.Error(where + "/" + it.key(), "unknown key");
    if (j.contains("name")) {
      if (j["name"].is_string())
        go.set_name(j["name"].get<std::string>());
      else
        ctx_.Error(where + "/name", "must be a string");
    }
    if (j.contains("tag")) {
      if (j["tag"].is_string())
        go.set_tag(j["tag"].get<std::string>());
      else
        ctx_.Error(where + "/tag", "must be a string");
    }
    if (j.contains("layer")) ApplyLayer(go, j["layer"], where + "/layer");
    if (j.contains("active")) {
      if (j["active"].is_boolean())
        go.SetActive(j["active"].get<bool>());
      else
        ctx_.Error(where + "/active", "must be true or false");
    }
    if (j.contains("rect") && j["rect"] == true) {
      if (!go.GetComponent("RectTransform")) go.AddComponent("RectTransform");
    }
    if (j.contains("components")) ApplyComponents(go, j["components"], where + "/components");
    // The transform is applied after the components: a RectTransform may have replaced it.
    if (j.contains("transform")) ApplyTransform(go, j["transform"], where + "/transform");
    if (j.contains("children")) {
      const json& children = j["children"];
      if (!children.is_array()) {
        ctx_.Error(where + "/children", "must be a list");
      } else {
        for (std::size_t i = 0; i < children.size(); ++i)
          BuildEntry(children[i], where + "/children/" + std::to_string(i), go.transform());
      }
    }
  }

  void ApplyLayer(GameObject& go, const json& v, const std::string& where) {
    if (v.is_number_integer() && v.get<int>() >= 0 && v.get<int>() < 32) {
      go.set_layer(v.get<int>());
    } else if (v.is_string() && LayerMask::NameToLayer(v.get<std::string>()) >= 0) {
      go.set_layer(LayerMask::NameToLayer(v.get<std::string>()));
    } else {
      ctx_.Error(where, "unknown layer " + v.dump());
    }
  }

  void ApplyTransform(GameObject& go, const json& t, const std::string& where) {
    if (!t.is_object()) {
      ctx_.Error(where, "must be an object");
      return;
    }
    Transform* tr = go.transform();
    // A RectTransform reads its own keys (anchors, size...) through its fields.
    const ComponentType* type = tr->type();
    for (auto it = t.begin(); it != t.end(); ++it) {
      const std::string& key = it.key();
      if (const FieldBinding* field = type ? type->FindField(key) : nullptr) {
        if (field->load(*tr, it.value(), ctx_)) continue;
        bool isPose = key == "position" || key == "rotation" || key == "scale";
        ctx_.Error(where + "/" + key, isPose ? "must be [x, y, z]" : "wrong value " + it.value().dump());
      } else {
        ctx_.Error(where + "/" + key, "unknown key");
      }
    }
  }

  void ApplyComponents(GameObject& go, const json& list, const std::string& where) {
    if (!list.is_array()) {
      ctx_.Error(where, "must be a list");
      return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
      const json& c = list[i];
      std::string at = where + "/" + std::to_string(i);
      // "component" names the type when the component has a field called "type".
      const char* typeKey = c.is_object() && c.contains("component") ? "component" : "type";
      if (!c.is_object() || !c.contains(typeKey) || !c[typeKey].is_string()) {
        ctx_.Error(at, "a component needs a \"type\"");
        continue;
      }
      std::string typeName = c[typeKey].get<std::string>();
      const ComponentType* type = TypeRegistry::Get().Find(typeName);
      if (!type) {
        ctx_.Error(at, "unknown component type \"" + typeName + "\"");
        continue;
      }
      // An entry for a type the object already has sets fields on it (overrides of
      // nested templates); otherwise it adds a new component.
      Component* component = go.GetComponent(typeName);
      if (!component || c.value("add", false)) {
        if (!type->create) {
          ctx_.Error(at, "component type \"" + typeName + "\" cannot be created from a template");
          continue;
        }
        component = go.AddComponent(typeName);
        if (!component) continue;
      }
      ApplyFields(*component, *type, c, typeKey, at + "(" + typeName + ")");
    }
  }

  void ApplyFields(Component& component, const ComponentType& type, const json& c, const std::string& typeKey,
                   const std::string& where) {
    for (auto it = c.begin(); it != c.end(); ++it) {
      const std::string& key = it.key();
      if (key == typeKey || key == "add") continue;
      if (key == "enabled") {
        if (it.value().is_boolean())
          component.set_enabled(it.value().get<bool>());
        else
          ctx_.Error(where + "/enabled", "must be true or false");
        continue;
      }
      const FieldBinding* field = type.FindField(key);
      if (!field) {
        ctx_.Error(where + "/" + key, "unknown field");
        continue;
      }
      if (!field->load(component, it.value(), ctx_)) ctx_.Error(where + "/" + key, "wrong value " + it.value().dump());
    }
  }

  void ApplyOverrides(GameObject& go, const json& overrides, const std::string& where) {
    if (!overrides.is_object()) {
      ctx_.Error(where, "must map child paths to settings");
      return;
    }
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
      Transform* t = it.key().empty() ? go.transform() : go.transform()->Find(it.key());
      if (!t) {
        ctx_.Error(where + "/" + it.key(), "no child at this path");
        continue;
      }
      if (it.value().contains("template")) {
        ctx_.Error(where + "/" + it.key(), "an override cannot replace a template");
        continue;
      }
      Apply(*t->gameObject(), it.value(), where + "/" + it.key());
    }
  }

  LoadContext& ctx_;
};

}  // namespace

namespace Templates {

GameObject* Build(const json& j, const std::string& file) {
  LoadContext ctx(file, nullptr);
  Builder builder(ctx);
  GameObject* root = builder.BuildEntry(j, "", nullptr);
  ctx.RunDeferred();
  return root;
}

std::vector<GameObject*> BuildList(const json& list, const std::string& file) {
  std::vector<GameObject*> roots;
  if (!list.is_array()) {
    Log::Error(file + ": objects: must be a list");
    return roots;
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    // Each root is its own reference scope.
    LoadContext ctx(file, nullptr);
    Builder builder(ctx);
    if (GameObject* go = builder.BuildEntry(list[i], "objects/" + std::to_string(i), nullptr)) roots.push_back(go);
    ctx.RunDeferred();
  }
  return roots;
}

GameObject* Load(const std::string& resourcePath) {
  auto file = Content::Resolve(resourcePath, {".json"});
  if (!file) {
    Log::Error("template not found: \"" + resourcePath + "\"");
    return nullptr;
  }
  return LoadFile(*file);
}

GameObject* LoadFile(const std::filesystem::path& path) {
  const std::filesystem::path* file = &path;
  std::string key = file->string();
  auto& cache = Cache();
  if (auto it = cache.find(key); it != cache.end() && it->second) return it->second.get();
  if (Loading().count(key)) {
    Log::Error(key + ": the template contains itself");
    return nullptr;
  }
  auto text = Content::ReadFile(*file);
  if (!text) {
    Log::Error(key + ": cannot be read");
    return nullptr;
  }
  json j = json::parse(*text, nullptr, false);
  if (j.is_discarded()) {
    Log::Error(key + ": not valid JSON");
    return nullptr;
  }
  Loading().insert(key);
  GameObject* root = Build(j, key);
  Loading().erase(key);
  if (root && !j.contains("name")) {
    root->set_name(file->stem().string());
  }
  if (root) cache[key] = root;
  return root;
}

void ClearCache() { Cache().clear(); }

}  // namespace Templates

GameObject* LoadTemplateAsset(const std::string& path) { return Templates::Load(path); }

}  // namespace eng
