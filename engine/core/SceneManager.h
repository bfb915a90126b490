#pragma once

#include "engine/core/CallbackList.h"
#include "engine/core/Routine.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class GameObject;
class Scene;

// Scenes are JSON files at "Scenes/<name>". Loading one replaces the active
// scene; objects marked DontDestroyOnLoad stay.
class SceneManager {
 public:
  // Starts a load; `progress` holds at 0.9 while `allowSceneActivation` is
  // false, then the old scene is unloaded, the new one built, its hooks run,
  // progress reaches 1 and the scene-loaded listeners are told.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  // Loads at once (used at boot and by tests). False if the scene is missing.
  static bool LoadScene(const std::string& name);
  static Scene* GetActiveScene();
  // Makes a loaded scene the active one (new objects go there).
  static void SetActiveScene(Scene& scene);
  static bool Exists(const std::string& name);
  // Builds a scene file's roots outside every scene (no hooks run); `file`
  // names it in errors. Loading and the content check both use it.
  static std::vector<GameObject*> BuildScene(const nlohmann::json& json, const std::string& file);

  // Told after every scene load, in the order added, until the subscription
  // is released (a component keeps it: Keep(SceneManager::AddSceneLoaded(...))).
  using LoadedListener = std::function<void(Scene&)>;
  static Subscription AddSceneLoaded(LoadedListener listener);
};

}  // namespace eng
