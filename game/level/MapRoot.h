#pragma once

#include "engine/core/Component.h"

namespace eng {
class Transform;
}

namespace qb {

class PathWay;
class SpawnMgr;

// The root of one map piece template. MapMgr makes the pieces of a level,
// lays them 70 apart and shows at most three; each piece finds its geometry
// ("Map"), its entry ("MapEnter"), its exit and its spawner when created.
class MapRoot : public eng::Component {
 public:
  eng::Ref<eng::Transform> mapExit;
  bool finalMap = false;
  eng::Ref<SpawnMgr> spawnMgr;
  eng::Ref<eng::Transform> map;
  eng::Ref<eng::Transform> mapEnter;
  int mapSize = 0;

  void Awake() override;

  // Hands the spawner its enemy level and team and fills its points.
  void SetSpawnMgrInfo(int level, int team);
  // The piece's rail path: the first PathWay beneath it, hidden or not.
  PathWay* FindPathWay() const;
};

}  // namespace qb
