/*
 * Keeps one GameObjectPool per template, each with its own holder under "Pools", and hands copies
 * out switched on and takes them back switched off. Effects go through one more step: the asset's
 * id leads to an inactive copy, and that copy is the template of an ordinary pool. All maps are
 * only meaningful while bigParent is alive, so registering first checks it and the lookups for
 * spawning and recycling treat a missing one as having no pools.
 */
#include "game/core/assets/PoolManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

#include <string>

namespace qb {

void PoolManager::Awake() { MakeBigParent(); }

void PoolManager::MakeBigParent() { bigParent = eng::GameObject::Create("Pools"); }

GameObjectPool* PoolManager::GetPool(const eng::GameObject* templateObject) const {
  if (!templateObject) return nullptr;
  auto it = poolMap.find(templateObject->instanceId());
  return it == poolMap.end() ? nullptr : it->second.get();
}

void PoolManager::StartAfreshIfUnloaded() {
  if (bigParent) return;
  // The scene that held the pools was unloaded; their holders went with it.
  MakeBigParent();
  // Clearing the map destroys the pools, so a GameObjectPool pointer obtained from GetPool must
  // not be kept across a scene load.
  poolMap.clear();
  poolParentMap.clear();
  effectCopies_.clear();
  id = 0;
}

void PoolManager::RegisterNormalPool(eng::GameObject* templateObject, int count, bool prewarm) {
  // This has to come before the duplicate check, or a stale entry from the unloaded scene would
  // count as an existing pool and nothing would be registered.
  StartAfreshIfUnloaded();
  if (!templateObject || GetPool(templateObject)) return;
  templateObject->SetActive(false);
  ++id;
  eng::GameObject* holder =
      eng::GameObject::Create(std::to_string(id) + " - " + templateObject->name() + "s", bigParent->transform());
  auto pool = std::make_unique<GameObjectPool>();
  pool->Recycled = [](eng::GameObject* copy) { copy->SetActive(false); };
  pool->Spawned = [](eng::GameObject* copy) { copy->SetActive(true); };
  pool->CreatePool(templateObject, count, holder->transform(), prewarm);
  poolMap[templateObject->instanceId()] = std::move(pool);
  poolParentMap[templateObject->instanceId()] = holder;
}

void PoolManager::RemovePool(std::uint64_t templateId) {
  auto pool = poolMap.find(templateId);
  if (pool == poolMap.end()) return;
  // A reference into the pool itself, which is why the poolMap entry is erased last.
  auto& idle = pool->second->freePool;
  for (; !idle.empty(); idle.pop_front())
    if (eng::GameObject* copy = idle.front().get()) eng::Destroy(copy);
  if (auto holder = poolParentMap.find(templateId); holder != poolParentMap.end()) {
    // A copy in flight may still hang under the holder; then the holder
    // stays, empty, until the scene goes.
    if (eng::GameObject* object = holder->second.get(); object && object->transform()->childCount() == 0)
      eng::Destroy(object);
    poolParentMap.erase(holder);
  }
  poolMap.erase(pool);
}

eng::GameObject* PoolManager::Spawn(eng::GameObject* templateObject) {
  if (!templateObject) return nullptr;
  // Without "Pools" the remembered pools are stale; registering rebuilds them.
  if (!bigParent || !GetPool(templateObject)) RegisterNormalPool(templateObject, 1);
  // Looked up again because the registration above may have cleared the map and built a new pool.
  GameObjectPool* pool = GetPool(templateObject);
  return pool ? pool->Spawn() : nullptr;
}

void PoolManager::Recycle(eng::GameObject* templateObject, eng::GameObject* now_obj) {
  if (!now_obj) return;
  // A pool whose scene has gone counts as none, so the object is destroyed rather than put into a
  // stale list.
  GameObjectPool* pool = bigParent ? GetPool(templateObject) : nullptr;
  eng::GameObject* holder = pool ? poolParentMap[templateObject->instanceId()].get() : nullptr;
  if (!pool || !holder) {
    eng::Destroy(now_obj);
    return;
  }
  // The copy may have been attached elsewhere while in use; under the holder again, it goes with
  // the pools when their scene does.
  now_obj->transform()->SetParent(holder->transform());
  pool->Recycle(now_obj);
}

GameObjectPool* PoolManager::GetEffectPool(const eng::GameObject* effect) const {
  if (!effect || !bigParent) return nullptr;
  auto it = effectCopies_.find(effect->instanceId());
  // If the inactive copy has been destroyed its reference is null, GetPool returns null, and the
  // effect counts as unregistered.
  return it == effectCopies_.end() ? nullptr : GetPool(it->second.get());
}

void PoolManager::RegisterEffectPool(const eng::GameObject* effect, int count) {
  StartAfreshIfUnloaded();
  if (!effect || GetEffectPool(effect)) return;
  eng::GameObject* copy = eng::Instantiate(effect, bigParent->transform());
  if (!copy) return;
  copy->SetActive(false);
  // The holder is named after its template, so the copy takes the asset's name first: a third pool
  // for "Spark" hangs under "3 - Sparks".
  copy->set_name(effect->name());
  // The root's end switches the copy off; a child's end must leave its own
  // object on, or the next time the copy is handed out that part stays dark.
  for (eng::ParticleSystem* system : copy->GetComponentsInChildren<eng::ParticleSystem>(true)) {
    // For example, a root set to None becomes Disable, a child set to Disable becomes None, and a
    // child already at None is left alone.
    const bool root = system->gameObject() == copy;
    if (system->stopAction != eng::ParticleStopAction::None || root)
      system->stopAction = root ? eng::ParticleStopAction::Disable : eng::ParticleStopAction::None;
  }
  effectCopies_[effect->instanceId()] = copy;
  RegisterNormalPool(copy, count, true);
}

bool PoolManager::RecycleEffect(const eng::GameObject* effect, eng::GameObject* copy) {
  GameObjectPool* pool = GetEffectPool(effect);
  return pool && pool->Recycle(copy);
}

eng::GameObject* PoolManager::SpawnEffect(const eng::GameObject* effect, const glm::vec3& position,
                                          const glm::quat& rotation) {
  if (!effect) return nullptr;
  if (!GetEffectPool(effect)) RegisterEffectPool(effect, 1);
  GameObjectPool* pool = GetEffectPool(effect);
  if (!pool) return nullptr;
  // Finished copies are collected only here, on the next spawn of the same effect. A copy still
  // switched on counts as finished once its root particle system and the children's are dead; one
  // without a system on its root must switch itself off. If every copy is still playing, the pool
  // makes another.
  pool->RecycleFinished([](const eng::GameObject& copy) {
    if (!copy.activeSelf()) return true;
    const eng::ParticleSystem* system = copy.GetComponent<eng::ParticleSystem>();
    return system && !system->IsAlive(true);
  });
  // Placed while still off, so it starts playing where it belongs.
  eng::GameObject* copy = pool->Spawn([&](eng::GameObject& idle) {
    idle.transform()->set_position(position);
    idle.transform()->set_rotation(rotation);
  });
  return copy;
}

}  // namespace qb
