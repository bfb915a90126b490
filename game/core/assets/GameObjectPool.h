#pragma once

#include "engine/core/Object.h"

#include <deque>
#include <functional>
#include <vector>

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace qb {

// Reusable copies of one template under a holder object. Copies destroyed
// while idle or handed out (a scene load, a stray Destroy) are dropped, never
// handed out again.
class GameObjectPool {
 public:
  using Callback = std::function<void(eng::GameObject*)>;

  eng::Ref<eng::GameObject> Template;
  eng::Ref<eng::Transform> parent;
  std::deque<eng::Ref<eng::GameObject>> freePool;
  std::vector<eng::Ref<eng::GameObject>> usedPool;
  Callback Spawned;   // run on a copy when it is handed out
  Callback Recycled;  // run on a copy when it is taken back

  // Makes count idle copies under parent; ignored for a null template.
  void CreatePool(eng::GameObject* templateObject, int count, eng::Transform* parent);
  // An idle live copy, or a new one when none is left; null without a template.
  eng::GameObject* Spawn();
  // Takes back a copy this pool handed out; false (and nothing done) for any other.
  bool Recycle(eng::GameObject* obj);

 private:
  eng::GameObject* MakeCopy() const;
};

}  // namespace qb
