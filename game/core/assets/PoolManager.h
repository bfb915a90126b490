#pragma once

#include "game/core/assets/GameObjectPool.h"
#include "game/core/events/Singleton.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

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

  // Deactivates the template and makes a pool of count ready copies for it
  // (prewarmed as GameObjectPool::CreatePool says when asked); a template
  // that already has a pool is left alone.
  void RegisterNormalPool(eng::GameObject* templateObject, int count, bool prewarm = false);
  // An active copy of the template, registering a one-copy pool first if needed.
  eng::GameObject* Spawn(eng::GameObject* templateObject);
  // Gives the copy back to the template's pool, or destroys it when there is no pool.
  void Recycle(eng::GameObject* templateObject, eng::GameObject* now_obj);

  GameObjectPool* GetPool(const eng::GameObject* templateObject) const;
  // Forgets the template's pool and destroys its idle copies, for a
  // template that goes before its scene does (the gun of a soldier who
  // changes weapons, the gun of a dead enemy): otherwise every gun tried in
  // the armoury and every fallen enemy would leave a full pool behind until
  // the level ends. Copies still handed out finish their flight and are
  // destroyed when they come back, as no pool takes them. By the template's
  // instance id, as the template may already be gone with its owner.
  void RemovePool(std::uint64_t templateId);

  // Effects that end by themselves (hit sparks, blood puffs) made from one
  // shared template asset. The pool's template is an inactive copy of the
  // asset kept under the pools' holder, so the asset stays as it is for
  // anything else that instantiates it; in that copy the effect switches
  // itself off when its particles end instead of destroying itself, and a
  // copy that has switched off goes back to the pool before the next one is
  // handed out. Registering an asset again is ignored.
  void RegisterEffectPool(const eng::GameObject* effect, int count);
  // A playing copy of the effect at the point, registering a pool first if
  // needed; null without an effect.
  eng::GameObject* SpawnEffect(const eng::GameObject* effect, const glm::vec3& position, const glm::quat& rotation);
  // The pool of an effect asset, once registered.
  GameObjectPool* GetEffectPool(const eng::GameObject* effect) const;
  // Takes back a copy SpawnEffect handed out for `effect` (one that ends
  // itself other than by its particles, e.g. a grenade); false, and nothing
  // done, when that pool did not hand it out.
  bool RecycleEffect(const eng::GameObject* effect, eng::GameObject* copy);

 private:
  void MakeBigParent();
  // After a scene load the holders are gone: forget every pool.
  void StartAfreshIfUnloaded();

  std::map<std::uint64_t, eng::Ref<eng::GameObject>> effectCopies_;  // by effect asset instance id
};

}  // namespace qb
