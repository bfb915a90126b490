/*
 * Sets a piece's entry and exit around its geometry, then fills its spawner; Awake must have found
 * the spawner before SetSpawnMgrInfo runs.
 */
#include "game/level/MapRoot.h"

#include "game/level/PathPoint.h"
#include "game/level/PathWay.h"
#include "game/level/SpawnMgr.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace qb {

void MapRoot::Awake() {
  map = transform()->Find("Map");
  mapEnter = transform()->Find("MapEnter");
  mapSize = MapSize::SIZE;
  // Half the size in whole units, so the exit of one piece is the entry of the next.
  const float half = static_cast<float>(mapSize / 2);
  // With size 70, the entry goes 35 below the geometry's x and the exit 35 above; without "Map"
  // neither moves.
  if (eng::Transform* geometry = map.get()) {
    if (eng::Transform* enter = mapEnter.get()) enter->set_position(geometry->position() - glm::vec3(half, 0, 0));
    if (eng::Transform* exit = mapExit.get()) exit->set_position(geometry->position() + glm::vec3(half, 0, 0));
  }
  spawnMgr = GetComponentInChildren<SpawnMgr>(true);
}

void MapRoot::SetSpawnMgrInfo(int level, int team) {
  SpawnMgr* spawner = spawnMgr.get();
  if (!spawner) {
    eng::Log::Error(std::string("未找到怪物生成器: ") + gameObject()->name());
    return;
  }
  // Both values are in place before loading and spawning start; MapMgr::LoadMap counts curEnemy as
  // soon as this returns.
  spawner->enemyLevel = level;
  spawner->enemyTeam_id = team;
  spawner->LoadAllResources();
  spawner->InitSpawnData();
  spawner->StartSpawn();
}

PathWay* MapRoot::FindPathWay() const { return GetComponentInChildren<PathWay>(true); }

}  // namespace qb
