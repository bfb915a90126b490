#include "game/core/assets/PoolManager.h"

#include "engine/core/GameObject.h"

#include <string>

namespace qb {

void PoolManager::Awake() { MakeBigParent(); }

void PoolManager::MakeBigParent() { bigParent = eng::GameObject::Create("Pools"); }

GameObjectPool* PoolManager::GetPool(const eng::GameObject* templateObject) const {
  if (!templateObject) return nullptr;
  auto it = poolMap.find(templateObject->instanceId());
  return it == poolMap.end() ? nullptr : it->second.get();
}

void PoolManager::RegisterNormalPool(eng::GameObject* templateObject, int count) {
  if (!bigParent) {
    // The scene that held the pools was unloaded; their holders went with it.
    MakeBigParent();
    poolMap.clear();
    poolParentMap.clear();
    id = 0;
  }
  if (!templateObject || GetPool(templateObject)) return;
  templateObject->SetActive(false);
  ++id;
  eng::GameObject* holder =
      eng::GameObject::Create(std::to_string(id) + " - " + templateObject->name() + "s", bigParent->transform());
  auto pool = std::make_unique<GameObjectPool>();
  pool->Recycled = [](eng::GameObject* copy) { copy->SetActive(false); };
  pool->Spawned = [](eng::GameObject* copy) { copy->SetActive(true); };
  pool->CreatePool(templateObject, count, holder->transform());
  poolMap[templateObject->instanceId()] = std::move(pool);
  poolParentMap[templateObject->instanceId()] = holder;
}

eng::GameObject* PoolManager::Spawn(eng::GameObject* templateObject) {
  if (!templateObject) return nullptr;
  // Without "Pools" the remembered pools are stale; registering rebuilds them.
  if (!bigParent || !GetPool(templateObject)) RegisterNormalPool(templateObject, 1);
  GameObjectPool* pool = GetPool(templateObject);
  return pool ? pool->Spawn() : nullptr;
}

void PoolManager::Recycle(eng::GameObject* templateObject, eng::GameObject* now_obj) {
  if (!now_obj) return;
  GameObjectPool* pool = bigParent ? GetPool(templateObject) : nullptr;
  eng::GameObject* holder = pool ? poolParentMap[templateObject->instanceId()].get() : nullptr;
  if (!pool || !holder) {
    eng::Destroy(now_obj);
    return;
  }
  now_obj->transform()->SetParent(holder->transform());
  pool->Recycle(now_obj);
}

}  // namespace qb
