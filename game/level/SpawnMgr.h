#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace eng {
class GameObject;
}

namespace qb {

class SpawnPoint;

// The spawner of one map piece. The level builder hands it the piece's
// enemy level and team; it then loads the templates it needs and fills its
// spawn points once, all in order or a random subset per kind. What it made
// stands at the scene root (supply boxes under their points) and is hidden
// while its piece is hidden, shown again when the piece is shown, and
// destroyed with the spawner.
class SpawnMgr : public eng::Component {
 public:
  int nextCount = 0;
  int enemyLevel = 0;
  int enemyTeam_id = 0;
  bool isCurSpawnMgr = false;
  std::vector<int> gunGroup_id;
  bool isRandom = false;
  bool MapDebug = false;
  std::vector<eng::Ref<SpawnPoint>> spArray;
  std::vector<int> randomPointsArray;
  std::vector<eng::Ref<eng::GameObject>> enemyArray;
  std::vector<eng::Ref<eng::GameObject>> exploderArray;
  std::vector<eng::Ref<eng::GameObject>> hostageArray;
  int enemyCount = 0;
  int hostageCount = 0;
  int expolderCount = 0;
  std::vector<eng::Ref<SpawnPoint>> enemyPoints;
  std::vector<eng::Ref<SpawnPoint>> hostagePoints;
  std::vector<eng::Ref<SpawnPoint>> expolderPoints;
  std::vector<eng::Ref<SpawnPoint>> prizesTargetPoints;
  std::vector<eng::Ref<eng::GameObject>> curEnemy;
  std::vector<eng::Ref<eng::GameObject>> curHostage;
  std::vector<eng::Ref<eng::GameObject>> curExpolder;
  std::vector<eng::Ref<eng::GameObject>> curPrizeTargets;
  std::vector<eng::Ref<eng::GameObject>> curSupplies;

  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void LoadAllResources();
  void LoadEnemyResources();
  void LoadHostageResource();
  void LoadExpolderResources();
  void InitSpawnData();
  void StartSpawn();
  void NormalSpawn();
  void RandomSpawn(int randomCount, const std::vector<eng::Ref<SpawnPoint>>& points);
  void Spawn(SpawnPoint* point);
  // False when no enemy could be made (no team or a missing template).
  bool SpawnEnemy(SpawnPoint* point);
  void ClearInvalidEnemy();
  void HideAllSpawnObj();
  void ShowAllSpawnObj();
  void DestoryAllSpawnObj();
};

}  // namespace qb
