#pragma once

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
  static bool Exists(const std::string& name);
  // Builds a scene file's roots outside every scene (no hooks run); `file`
  // names it in errors. Loading and the content check both use it.
  static std::vector<GameObject*> BuildScene(const nlohmann::json& json, const std::string& file);

  using LoadedListener = std::function<void(Scene&)>;
  static int AddSceneLoaded(LoadedListener listener);
  static void RemoveSceneLoaded(int id);
};

}  // namespace eng
