#pragma once

#include <string>
#include <vector>

namespace eng {

class GameObject;

// A loaded scene: its name and its root objects in order. The scene of
// objects kept across loads is named "DontDestroyOnLoad".
class Scene {
 public:
  // Bullets, shells and effects leave their pools for a scene's roots while
  // they fly, so the room for them is made with the scene.
  explicit Scene(std::string name) : name_(std::move(name)) { roots_.reserve(kRootsReserved); }

  const std::string& name() const { return name_; }
  const std::vector<GameObject*>& roots() const { return roots_; }
  bool isLoaded() const { return loaded_; }

 private:
  static constexpr std::size_t kRootsReserved = 1024;
  friend class World;
  friend class GameObject;
  friend class Transform;
  std::string name_;
  std::vector<GameObject*> roots_;
  bool loaded_ = true;
};

}  // namespace eng
