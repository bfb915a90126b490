#include "game/level/MapRoot.h"

namespace qb {
void MapRoot::Awake() {}
void MapRoot::SetSpawnMgrInfo(int, int) {}
PathWay* MapRoot::FindPathWay() const { return nullptr; }
}  // namespace qb
