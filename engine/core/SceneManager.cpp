/*
 * Reads scene JSON files, builds their root objects and swaps them in for the active scene. Both
 * ways of loading run ReadScene, BuildScene and Activate in that order: one within a single call,
 * the other as a routine that reports progress and can wait before the swap. A file that cannot be
 * read, or holds no object, leaves the current scene as it was. The listeners are kept in a
 * service of the current engine, made on first use.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"

#include <nlohmann/json.hpp>

namespace eng {
namespace {

struct SceneState {
  CallbackList<SceneManager::LoadedListener> listeners;
};

SceneState& State() {
  Engine& engine = Engine::Current();
  if (auto* s = engine.GetService<SceneState>()) return *s;
  return *engine.AddService(std::make_unique<SceneState>());
}

std::optional<nlohmann::json> ReadScene(const std::string& name, std::string& file) {
  auto path = Content::Resolve("Scenes/" + name, {".json"});
  if (!path) {
    Log::Error("scene not found: \"" + name + "\"");
    return std::nullopt;
  }
  file = Content::DisplayName(*path);
  auto j = Json::ReadFile(*path, file);
  // A scene that is no object cannot be loaded; BuildScene says why.
  if (j && !j->is_object()) {
    SceneManager::BuildScene(*j, file);
    return std::nullopt;
  }
  return j;
}

// Swaps scenes once the new roots exist. The old scene is unloaded first, the new one is active
// before it adopts the roots, and the listeners run last so that they see a filled scene.
void Activate(const std::string& name, const std::vector<GameObject*>& roots) {
  World& world = World::Current();
  Scene* old = world.activeScene();
  if (old) world.UnloadScene(old);
  Scene* scene = world.CreateScene(name);
  world.SetActiveScene(scene);
  world.AdoptAll(roots, scene);
  State().listeners.Invoke(*scene);
}

}  // namespace

std::vector<GameObject*> SceneManager::BuildScene(const nlohmann::json& j, const std::string& file) {
  // A scene that is not {"objects": [...]} is reported and loads empty.
  if (!j.is_object()) {
    JsonErrors(file).ErrorAt("", "expected a scene object {\"objects\": [...]}");
    return {};
  }
  JsonErrors errors(file);
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "name" && it.key() != "objects") errors.ErrorAt("/" + it.key(), "unknown key");
  std::string name;
  // The name is read only to check it: Activate names the scene after the requested path instead.
  Json::ReadMember(j, "name", name, errors);
  const nlohmann::json* objects = Json::Find(j, "objects");
  // A missing "objects" key is no error; the scene simply has no roots.
  if (!objects) return {};
  return Templates::BuildList(*objects, file);
}

namespace {

// Takes its arguments by value because the coroutine outlives the call that started it.
Routine LoadRoutine(std::string name, std::shared_ptr<AsyncOperation> op) {
  std::string file;
  auto json = ReadScene(name, file);
  if (!json) {
    // A missing scene never finishes loading; the caller sees progress stay at 0.
    co_return;
  }
  op->progress = 0.3f;
  co_await NextFrame();
  std::vector<GameObject*> roots = SceneManager::BuildScene(*json, file);
  // Frames may pass before activation and a root can be destroyed meanwhile, so the wait holds
  // Refs and only the roots still alive are adopted.
  std::vector<Ref<GameObject>> held(roots.begin(), roots.end());
  op->progress = 0.9f;
  while (!op->allowSceneActivation) co_await NextFrame();
  std::vector<GameObject*> alive;
  for (auto& r : held)
    if (r) alive.push_back(r.get());
  Activate(name, alive);
  op->Finish();
}

}  // namespace

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  StartRoutine(nullptr, LoadRoutine(name, op));
  return op;
}

bool SceneManager::LoadScene(const std::string& name) {
  std::string file;
  auto json = ReadScene(name, file);
  if (!json) return false;
  Activate(name, BuildScene(*json, file));
  return true;
}

Scene* SceneManager::GetActiveScene() { return World::Current().activeScene(); }

void SceneManager::SetActiveScene(Scene& scene) { World::Current().SetActiveScene(&scene); }

bool SceneManager::Exists(const std::string& name) { return Content::Resolve("Scenes/" + name, {".json"}).has_value(); }

Subscription SceneManager::AddSceneLoaded(LoadedListener listener) { return State().listeners.Add(std::move(listener)); }

}  // namespace eng
