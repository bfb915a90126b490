#include "game/level/MapMgr.h"

namespace qb {
void MapMgr::Awake() {}
void MapMgr::LateUpdate() {}
void MapMgr::NextMap() {}
bool MapMgr::GenerateMap() { return false; }
void MapMgr::LoadMap() {}
void MapMgr::SetCurMap() {}
void MapMgr::ShowMap(MapRoot*) {}
void MapMgr::HideMap(MapRoot*) {}
void MapMgr::LoadEndGround(MapRoot*) {}
void MapMgr::LoadWeather() {}
void MapMgr::ClearMap() {}
}  // namespace qb
