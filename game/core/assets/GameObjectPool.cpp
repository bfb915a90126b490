#include "game/core/assets/GameObjectPool.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

#include <algorithm>

namespace qb {

eng::GameObject* GameObjectPool::MakeCopy() const {
  eng::GameObject* original = Template.get();
  if (!original) return nullptr;
  eng::Transform* holder = parent.get();
  return eng::Instantiate(original, holder);
}

void GameObjectPool::CreatePool(eng::GameObject* templateObject, int count, eng::Transform* holder, bool prewarm) {
  if (!templateObject) return;
  Template = templateObject;
  parent = holder;
  // Room for every copy out at once, so handing them out never grows the list.
  usedPool.reserve(usedPool.size() + static_cast<std::size_t>(std::max(count, 0)));
  // The holder takes every copy back, and each copy has room for one more
  // child than it was made with (a follower such as the bullet camera).
  if (holder) holder->ReserveChildren(static_cast<std::size_t>(holder->childCount() + std::max(count, 0)));
  for (int i = 0; i < count; ++i) {
    eng::GameObject* copy = MakeCopy();
    if (!copy) continue;
    if (prewarm && !copy->activeSelf()) {
      copy->SetActive(true);
      copy->SetActive(false);
    }
    copy->transform()->ReserveChildren(static_cast<std::size_t>(copy->transform()->childCount() + 1));
    // Parts that stay off until the copy is used (a grenade's blast) are
    // not woken by the switch above: their effects are sized here.
    if (prewarm)
      for (eng::ParticleSystem* system : copy->GetComponentsInChildren<eng::ParticleSystem>(true))
        system->ReserveParticles();
    freePool.emplace_back(copy);
  }
}

eng::GameObject* GameObjectPool::Spawn() { return Spawn(nullptr); }

eng::GameObject* GameObjectPool::Spawn(const std::function<void(eng::GameObject&)>& prepare) {
  eng::GameObject* copy = nullptr;
  while (!copy && !freePool.empty()) {
    copy = freePool.front().get();
    freePool.pop_front();
  }
  if (!copy) copy = MakeCopy();
  if (!copy) return nullptr;
  // Forget handed-out copies that were destroyed, so the list does not grow
  // over a long level.
  std::erase_if(usedPool, [](const eng::Ref<eng::GameObject>& used) { return !used; });
  usedPool.emplace_back(copy);
  if (prepare) prepare(*copy);
  if (Spawned) Spawned(copy);
  return copy;
}

int GameObjectPool::RecycleFinished(const std::function<bool(const eng::GameObject&)>& finished) {
  int taken = 0;
  for (std::size_t i = 0; i < usedPool.size();) {
    eng::GameObject* copy = usedPool[i].get();
    if (!copy || !finished(*copy)) {
      ++i;
      continue;
    }
    // Recycle removes it from the used list, so the same index holds the next one.
    Recycle(copy);
    ++taken;
  }
  return taken;
}

bool GameObjectPool::Recycle(eng::GameObject* obj) {
  if (!obj) return false;
  auto it = std::find(usedPool.begin(), usedPool.end(), obj);
  if (it == usedPool.end()) return false;
  usedPool.erase(it);
  freePool.emplace_back(obj);
  if (Recycled) Recycled(obj);
  return true;
}

}  // namespace qb
