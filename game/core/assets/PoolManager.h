#pragma once

#include "game/core/assets/GameObjectPool.h"
#include "game/core/events/Singleton.h"

#include <cstdint>
#include <map>
#include <memory>

namespace qb {

// Pools of frequently spawned templates (bullets, reward labels). The pool
// holders hang under one scene object "Pools" in the level scene, so pools
// live as long as that scene: after a scene load the next registration
// starts afresh. Pools are keyed by the template object itself.
class PoolManager : public MonoSingleton<PoolManager> {
 public:
  std::map<std::uint64_t, std::unique_ptr<GameObjectPool>> poolMap;  // by template instance id
  std::map<std::uint64_t, eng::Ref<eng::GameObject>> poolParentMap;
  eng::Ref<eng::GameObject> bigParent;
  int id = 0;

  PoolManager() = default;

  void Awake() override;

  // Deactivates the template and makes a pool of count ready copies for it;
  // a template that already has a pool is left alone.
  void RegisterNormalPool(eng::GameObject* templateObject, int count);
  // An active copy of the template, registering a one-copy pool first if needed.
  eng::GameObject* Spawn(eng::GameObject* templateObject);
  // Gives the copy back to the template's pool, or destroys it when there is no pool.
  void Recycle(eng::GameObject* templateObject, eng::GameObject* now_obj);

  GameObjectPool* GetPool(const eng::GameObject* templateObject) const;

 private:
  void MakeBigParent();
};

}  // namespace qb
