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
    static std::vector<T*> items;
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
