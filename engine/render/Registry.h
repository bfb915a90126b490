#pragma once

#include <algorithm>
#include <vector>

namespace eng {

// The live (enabled, active) instances of one component type in creation
// order, kept by the components themselves so each frame can walk them
// without searching the scene.
template <class T>
class Registry {
 public:
  static std::vector<T*>& All() {
    // Room for a busy fight's worth from the start (tracers, effects, lights
    // switching on and off), so enabling one does not grow the list mid-fight.
    static std::vector<T*> items = [] {
      std::vector<T*> v;
      v.reserve(256);
      return v;
    }();
    return items;
  }
  static void Add(T* item) {
    auto& v = All();
    if (std::find(v.begin(), v.end(), item) == v.end()) v.push_back(item);
  }
  static void Remove(T* item) {
    auto& v = All();
    v.erase(std::remove(v.begin(), v.end(), item), v.end());
  }
};

}  // namespace eng
