#include "engine/core/SceneManager.h"

#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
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
  file = path->string();
  auto text = Content::ReadFile(*path);
  if (!text) {
    Log::Error(file + ": cannot be read");
    return std::nullopt;
  }
  nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    Log::Error(file + ": not a valid scene");
    return std::nullopt;
  }
  return j;
}

void Activate(const std::string& name, const std::vector<GameObject*>& roots) {
  World& world = World::Current();
  Scene* old = world.activeScene();
  if (old) world.UnloadScene(old);
  Scene* scene = world.CreateScene(name);
  world.SetActiveScene(scene);
  world.AdoptAll(roots, scene);
  State().listeners.Invoke(*scene);
}

std::vector<GameObject*> BuildScene(const nlohmann::json& j, const std::string& file) {
  if (!j.contains("objects")) return {};
  return Templates::BuildList(j["objects"], file);
}

Routine LoadRoutine(std::string name, std::shared_ptr<AsyncOperation> op) {
  std::string file;
  auto json = ReadScene(name, file);
  if (!json) {
    // A missing scene never finishes loading; the caller sees progress stay at 0.
    co_return;
  }
  op->progress = 0.3f;
  co_await NextFrame();
  std::vector<GameObject*> roots = BuildScene(*json, file);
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
