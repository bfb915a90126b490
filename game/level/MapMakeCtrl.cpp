#include "game/level/MapMakeCtrl.h"

#include "game/core/services/TimeScaleMgr.h"
#include "game/level/MapMakePlayerMove.h"
#include "game/level/MapMgr.h"
#include "game/level/MapRoot.h"
#include "game/level/PathPoint.h"
#include "game/player/CameraShake.h"
#include "game/player/PlayerAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace qb {

void MapMakeCtrl::Start() {
  if (!move) return;
  // A preview of pieces placed by hand has no level builder to mark the
  // last piece; the walker's piece is then the last, so its end is the win.
  const bool built = MapMgr::HasInstance() || eng::FindObjectOfType<MapMgr>();
  if (!built && move->CurMap) move->CurMap->finalMap = true;
  move->pathIndex = 0;
  move->PathFinding();
  move->GetNextPointData();
  move->SpawnPlayer();
}

void MapMakeCtrl::Update() {
  if (!move) return;
  // Past the last point there is no target, so the walker goes on to the
  // next piece or the win.
  PathPoint* target = move->TargetPoint();
  if (!target || !target->isEnd) move->SearchRoad();
}

void MapMakeCtrl::OnClickStopTimeScale() { TimeScaleMgr::SetTimeScaleNormal(); }

void RegisterMapMakeComponents() {
  auto& types = eng::TypeRegistry::Get();
  auto walker = types.Register<MapMakePlayerMove>("MapMakePlayerMove");
  RailWalker::RegisterFields(walker);
  types.Register<MapMakeCtrl>("MapMakeCtrl")
      .Field("move", &MapMakeCtrl::move)
      .Method("OnClickStopTimeScale", &MapMakeCtrl::OnClickStopTimeScale);
}

}  // namespace qb
