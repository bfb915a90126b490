#include "game/level/SpawnMgr.h"

namespace qb {
void SpawnMgr::Update() {}
void SpawnMgr::OnEnable() {}
void SpawnMgr::OnDisable() {}
void SpawnMgr::OnDestroy() {}
void SpawnMgr::LoadAllResources() {}
void SpawnMgr::LoadEnemyResources() {}
void SpawnMgr::LoadHostageResource() {}
void SpawnMgr::LoadExpolderResources() {}
void SpawnMgr::InitSpawnData() {}
void SpawnMgr::StartSpawn() {}
void SpawnMgr::NormalSpawn() {}
void SpawnMgr::RandomSpawn(int, const std::vector<eng::Ref<SpawnPoint>>&) {}
void SpawnMgr::Spawn(SpawnPoint*) {}
void SpawnMgr::SpawnEnemy(SpawnPoint*) {}
void SpawnMgr::ClearInvalidEnemy() {}
void SpawnMgr::HideAllSpawnObj() {}
void SpawnMgr::ShowAllSpawnObj() {}
void SpawnMgr::DestoryAllSpawnObj() {}
}  // namespace qb
