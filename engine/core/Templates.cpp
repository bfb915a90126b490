/*
 * Turns JSON object trees into GameObjects and caches the ones that come from template files.
 * Builder walks an entry recursively: it creates an object or clones a cached template, applies
 * the entry's settings and children, then the overrides. A nested template goes back through
 * LoadFile, so the cache, the set of files being loaded and the set of unreadable files are shared
 * by all levels. Most mistakes in the JSON are logged with their path and skipped, so the rest of
 * the tree still loads. Work deferred in a LoadContext runs once its tree is complete.
 */
#include "engine/core/Templates.h"

#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonRead.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

#include <unordered_map>
#include <unordered_set>

namespace eng {
namespace {

using nlohmann::json;

// The Ref reads as empty once the object is destroyed, and LoadFile then builds the template again
// instead of handing out a dead pointer.
struct Cached {
  Ref<GameObject> root;
  std::uint64_t lastRound = 0;  // the round it was last asked for in
};

std::unordered_map<std::string, Cached>& Cache() {
  static std::unordered_map<std::string, Cached> cache;
  return cache;
}

std::uint64_t& Round() {
  static std::uint64_t round = 0;
  return round;
}

// Files that could not be read or parsed: said once, then null without a word.
std::unordered_set<std::string>& Unreadable() {
  static std::unordered_set<std::string> unreadable;
  return unreadable;
}

// Template paths being loaded right now, to stop a template that nests itself.
std::unordered_set<std::string>& Loading() {
  static std::unordered_set<std::string> loading;
  return loading;
}

const std::unordered_set<std::string> kObjectKeys = {"name", "tag", "layer", "active", "transform",
                                                      "components", "children", "template", "overrides", "rect"};

// Objects nest at most this deep in one file (each level is an object and its
// "children" list), and templates inside templates this deep.
constexpr int kMaxObjectDepth = kMaxJsonDepth / 2;
constexpr std::size_t kMaxTemplateNesting = 32;

// The object keys read the same way whatever the object: a wrong type is
// logged at the key's path and the object keeps its default.
template <class T>
bool ReadKey(const json& j, const char* key, T& out, LoadContext& ctx, const std::string& where) {
  const json* v = Json::Find(j, key);
  // Absent and wrong values both return false, so the caller skips its setter; only the wrong one
  // is logged.
  if (!v) return false;
  if (Json::Read(*v, out, ctx)) return true;
  ctx.ErrorAt(where + "/" + key, ctx.TakeProblem("wrong value " + Json::Describe(*v)));
  return false;
}

// Builds one tree for one LoadContext, which collects the tree's root, its current error path and
// its deferred work.
class Builder {
 public:
  explicit Builder(LoadContext& ctx) : ctx_(ctx) {}

  // Returns null when the entry itself cannot be made; problems inside it are logged and the
  // object is still returned. `where` is the entry's path in the file, such as
  // "/objects/2/children/0", and `depth` counts levels within this file only, since a nested
  // template starts its own Build at 0.
  GameObject* BuildEntry(const json& j, const std::string& where, Transform* parent, int depth = 0) {
    if (depth > kMaxObjectDepth) {
      ctx_.ErrorAt(where, "objects nested deeper than " + std::to_string(kMaxObjectDepth) + " levels");
      return nullptr;
    }
    if (!j.is_object()) {
      ctx_.ErrorAt(where, "expected an object");
      return nullptr;
    }
    GameObject* go = nullptr;
    if (const json* t = Json::Find(j, "template")) {
      if (!t->is_string()) {
        ctx_.ErrorAt(where + "/template", "expected a resource path");
        return nullptr;
      }
      const std::string path = t->get<std::string>();
      auto file = Content::Resolve(path, {".json"});
      if (!file) {
        ctx_.ErrorAt(where + "/template", "no template \"" + path + "\"");
        return nullptr;
      }
      // A template that exists but cannot be built has said why under its own name.
      GameObject* source = Templates::LoadFile(*file);
      if (!source) return nullptr;
      // The cached tree is shared by everything that names this template, so the entry's settings
      // go on a clone and never on the source.
      go = World::Current().CloneTree(*source);
    } else {
      const json* name = Json::Find(j, "name");
      go = World::Current().NewObject(name && name->is_string() ? name->get<std::string>() : "GameObject");
    }
    if (parent) {
      go->transform()->SetParent(parent, false);
    }
    // Only the first object of the context becomes its root; the children built by the recursion
    // find it already set.
    if (!ctx_.root()) ctx_.set_root(go);
    Apply(*go, j, where, depth);
    // Overrides come last so that their paths can also reach children this entry has just added to
    // the clone, and so that they win over the entry's own settings.
    if (const json* o = Json::Find(j, "overrides")) ApplyOverrides(*go, *o, where + "/overrides", depth);
    return go;
  }

 private:
  // Writes one entry's settings onto an object, new or cloned. A key that is absent leaves what
  // the object has, which is how a clone keeps its template's values. "template" and "overrides"
  // count as known keys but are handled by BuildEntry.
  void Apply(GameObject& go, const json& j, const std::string& where, int depth) {
    for (auto it = j.begin(); it != j.end(); ++it)
      if (!kObjectKeys.count(it.key())) ctx_.ErrorAt(where + "/" + it.key(), "unknown key");
    std::string text;
    if (ReadKey(j, "name", text, ctx_, where)) go.set_name(text);
    if (ReadKey(j, "tag", text, ctx_, where)) go.set_tag(text);
    if (const json* layer = Json::Find(j, "layer")) ApplyLayer(go, *layer, where + "/layer");
    bool flag = false;
    if (ReadKey(j, "active", flag, ctx_, where)) go.SetActive(flag);
    if (ReadKey(j, "rect", flag, ctx_, where) && flag) {
      // A clone may have its RectTransform from the template already, so it is added only when
      // absent.
      if (!go.GetComponent("RectTransform")) go.AddComponent("RectTransform");
    }
    if (const json* c = Json::Find(j, "components")) ApplyComponents(go, *c, where + "/components");
    // The transform is applied after the components: a RectTransform may have replaced it.
    if (const json* t = Json::Find(j, "transform")) ApplyTransform(go, *t, where + "/transform");
    if (const json* children = Json::Find(j, "children")) {
      if (!children->is_array()) {
        ctx_.ErrorAt(where + "/children", "expected a list");
      } else {
        // Children are added to those a cloned template brought along; they do not replace them. A
        // child that cannot be built is skipped and its siblings still load.
        for (std::size_t i = 0; i < children->size(); ++i)
          BuildEntry((*children)[i], where + "/children/" + std::to_string(i), go.transform(), depth + 1);
      }
    }
  }

  // Takes a name or a number. -1 stands for "no layer", so a value of the wrong type ends at the
  // same range check and error as a number such as 32.
  void ApplyLayer(GameObject& go, const json& v, const std::string& where) {
    int layer = -1;
    if (v.is_string()) {
      layer = LayerMask::NameToLayer(v.get<std::string>());
    } else if (!Json::Read(v, layer, ctx_)) {
      // Drops the reader's own message, because the error below words the problem itself.
      ctx_.TakeProblem("");
      layer = -1;
    }
    if (layer >= 0 && layer < 32)
      go.set_layer(layer);
    else
      ctx_.ErrorAt(where, "expected a layer number 0-31 or a layer name, not " + Json::Describe(v));
  }

  // Runs one field reader at its path; a reader that throws or refuses the
  // value leaves the field at its default and the problem is logged there.
  bool LoadField(const FieldBinding& field, Component& component, const json& value, const std::string& at) {
    ctx_.set_at(at);
    // Clears any message left by an earlier reader, so that a failure here is not reported with
    // another field's problem.
    ctx_.TakeProblem("");
    bool ok = false;
    try {
      ok = field.load(component, value, ctx_);
    } catch (const std::exception&) {
      ok = false;
    }
    if (!ok) ctx_.ErrorAt(at, ctx_.TakeProblem("wrong value " + Json::Describe(value)));
    return ok;
  }

  void ApplyTransform(GameObject& go, const json& t, const std::string& where) {
    if (!t.is_object()) {
      ctx_.ErrorAt(where, "expected an object");
      return;
    }
    // Fetched here and not earlier: adding a RectTransform can replace the object's transform, and
    // a pointer taken before that would be the old one.
    Transform* tr = go.transform();
    // A RectTransform reads its own keys (anchors, size...) through its fields.
    const ComponentType* type = tr->type();
    for (auto it = t.begin(); it != t.end(); ++it) {
      const std::string& key = it.key();
      // Without a registered type no key can be matched, so each one is reported as unknown.
      if (const FieldBinding* field = type ? type->FindField(key) : nullptr) {
        LoadField(*field, *tr, it.value(), where + "/" + key);
      } else {
        ctx_.ErrorAt(where + "/" + key, "unknown key");
      }
    }
    // The fields were written behind the setters' backs.
    tr->Moved();
  }

  // Handles the entries in order and on its own terms: a bad one is logged and skipped, and those
  // after it still apply.
  void ApplyComponents(GameObject& go, const json& list, const std::string& where) {
    if (!list.is_array()) {
      ctx_.ErrorAt(where, "expected a list");
      return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
      const json& c = list[i];
      std::string at = where + "/" + std::to_string(i);
      if (!c.is_object()) {
        ctx_.ErrorAt(at, "expected an object");
        continue;
      }
      // "component" names the type when the component has a field called "type".
      const char* typeKey = Json::Find(c, "component") ? "component" : "type";
      const json* typeValue = Json::Find(c, typeKey);
      if (!typeValue) {
        ctx_.ErrorAt(at, "a component needs a \"type\"");
        continue;
      }
      if (!typeValue->is_string()) {
        ctx_.ErrorAt(at + "/" + typeKey, "expected a string");
        continue;
      }
      std::string typeName = typeValue->get<std::string>();
      const ComponentType* type = TypeRegistry::Get().Find(typeName);
      if (!type) {
        ctx_.ErrorAt(at, "unknown component type \"" + typeName + "\"");
        continue;
      }
      // Later errors carry the type as well as the index, for example "/components/1
      // (RectTransform)/size".
      at += " (" + typeName + ")";
      bool add = false;
      ReadKey(c, "add", add, ctx_, at);
      // An entry for a type the object already has sets fields on it (overrides of
      // nested templates); otherwise it adds a new component.
      Component* component = go.GetComponent(typeName);
      // "add": true asks for another component even if the object has one of this type. Without
      // it, two entries of the same type both write to the first component found.
      if (!component || add) {
        if (!type->create) {
          ctx_.ErrorAt(at, "component type \"" + typeName + "\" cannot be created from a template");
          continue;
        }
        component = go.AddComponent(typeName);
        if (!component) continue;
      }
      ApplyFields(*component, *type, c, typeKey, at);
    }
  }

  // Skips only the key that named the type. When that was "component", a "type" key in the same
  // entry is read as an ordinary field.
  void ApplyFields(Component& component, const ComponentType& type, const json& c, const std::string& typeKey,
                   const std::string& where) {
    for (auto it = c.begin(); it != c.end(); ++it) {
      const std::string& key = it.key();
      if (key == typeKey || key == "add") continue;
      if (key == "enabled") {
        bool enabled = true;
        if (ReadKey(c, "enabled", enabled, ctx_, where)) component.set_enabled(enabled);
        continue;
      }
      const FieldBinding* field = type.FindField(key);
      if (!field) {
        ctx_.ErrorAt(where + "/" + key, "unknown field");
        continue;
      }
      LoadField(*field, component, it.value(), where + "/" + key);
    }
  }

  // Each key is a child path looked up from this object, and the empty key means the object
  // itself. The value goes through Apply, so an override can set components and add children just
  // as an entry can.
  void ApplyOverrides(GameObject& go, const json& overrides, const std::string& where, int depth) {
    if (!overrides.is_object()) {
      ctx_.ErrorAt(where, "expected an object mapping child paths to settings");
      return;
    }
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
      const std::string at = where + "/" + it.key();
      Transform* t = it.key().empty() ? go.transform() : go.transform()->Find(it.key());
      if (!t) {
        ctx_.ErrorAt(at, "no child at this path");
        continue;
      }
      if (!it.value().is_object()) {
        ctx_.ErrorAt(at, "expected an object");
        continue;
      }
      // The child already exists at this point, and a template is only chosen when an object is
      // made.
      if (Json::Find(it.value(), "template")) {
        ctx_.ErrorAt(at, "an override cannot replace a template");
        continue;
      }
      Apply(*t->gameObject(), it.value(), at, depth + 1);
    }
  }

  LoadContext& ctx_;
};

}  // namespace

namespace Templates {

// Deferred work waits until the whole tree is built, so it can reach objects that come later in
// the file than the one that asked for it.
GameObject* Build(const json& j, const std::string& file) {
  LoadContext ctx(file, nullptr);
  Builder builder(ctx);
  GameObject* root = builder.BuildEntry(j, "", nullptr);
  ctx.RunDeferred();
  return root;
}

GameObject* BuildText(std::string_view text, const std::string& file) {
  std::string error;
  auto j = Json::Parse(text, &error);
  if (!j) {
    Log::Error(file + ": " + error);
    return nullptr;
  }
  return Build(*j, file);
}

std::vector<GameObject*> BuildList(const json& list, const std::string& file) {
  std::vector<GameObject*> roots;
  if (!list.is_array()) {
    LoadContext(file, nullptr).ErrorAt("/objects", "expected a list");
    return roots;
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    // Each root is its own reference scope.
    LoadContext ctx(file, nullptr);
    Builder builder(ctx);
    // A failed entry is left out, so a root's index in the result can be lower than its index in
    // the list.
    if (GameObject* go = builder.BuildEntry(list[i], "/objects/" + std::to_string(i), nullptr)) roots.push_back(go);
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

// The checks run from cheap to costly: cache, loop, nesting, known unreadable files, and only then
// the disk. The cache entry is made after the build, so a template that is still loading is not
// found there; the Loading set is what catches A containing B containing A.
GameObject* LoadFile(const std::filesystem::path& file) {
  std::string key = file.string();
  auto& cache = Cache();
  if (auto it = cache.find(key); it != cache.end() && it->second.root) {
    // Only this template is marked. Those nested in it were cloned when it was built, so they may
    // be unloaded without harm to it.
    it->second.lastRound = Round();
    return it->second.root.get();
  }
  const std::string shown = Content::DisplayName(file);
  if (Loading().count(key)) {
    Log::Error(shown + ": the template contains itself");
    return nullptr;
  }
  if (Loading().size() >= kMaxTemplateNesting) {
    Log::Error(shown + ": templates nested more than " + std::to_string(kMaxTemplateNesting) + " deep");
    return nullptr;
  }
  if (Unreadable().count(key)) return nullptr;
  auto j = Json::ReadFile(file, shown);
  if (!j) {
    // Remembered so that a file asked for many times is read and reported once; ClearCache makes
    // it readable again.
    Unreadable().insert(key);
    return nullptr;
  }
  Loading().insert(key);
  GameObject* root = Build(*j, shown);
  // The path must leave the set even when the build gave null, or the next load would be taken for
  // a template containing itself.
  Loading().erase(key);
  const json* name = Json::Find(*j, "name");
  // A template without a name of its own is named after its file: "Soldier01.json" gives
  // "Soldier01". This also replaces a name that came from a nested template at the root.
  if (root && !(name && name->is_string())) root->set_name(file.stem().string());
  // A failed build is not cached, so the next request tries again and logs its errors again.
  if (root) cache[key] = {root, Round()};
  return root;
}

void ClearCache() {
  Cache().clear();
  Unreadable().clear();
}

void Unload(GameObject* root) {
  if (!root) return;
  // The entry goes before the object is destroyed, so no later lookup can return it. Entries whose
  // object is already gone give null here and never match.
  std::erase_if(Cache(), [&](const auto& entry) { return entry.second.root.get() == root; });
  // Live objects are left alone: only a root that is still a template is destroyed.
  if (root->isTemplate()) World::Current().Destroy(root, 0.0f);
}

std::uint64_t BeginRound() { return ++Round(); }

std::size_t CachedCount() { return Cache().size(); }

void MarkUsed(const GameObject* root) {
  if (!root) return;
  for (auto& [file, cached] : Cache())
    if (cached.root.get() == root) cached.lastRound = Round();
}

// Strictly older rounds go: with `round` 5, a template last used in round 4 is unloaded and one
// used in round 5 stays. The folder is matched as a plain string prefix of the cached file path.
int UnloadUsedBefore(std::uint64_t round, const std::string& folder) {
  const std::string under = (Content::Root() / Content::Aliased(folder)).string();
  std::vector<GameObject*> going;
  for (const auto& [file, cached] : Cache())
    if (cached.lastRound < round && file.starts_with(under) && cached.root) going.push_back(cached.root.get());
  // The roots are gathered first because Unload erases from the cache, which would break the loop
  // over it.
  for (GameObject* root : going) Unload(root);
  return static_cast<int>(going.size());
}

}  // namespace Templates

// Quiet when the file is missing: the field that names it reports where.
GameObject* LoadTemplateAsset(const std::string& path) {
  auto file = Content::Resolve(path, {".json"});
  return file ? Templates::LoadFile(*file) : nullptr;
}

}  // namespace eng
