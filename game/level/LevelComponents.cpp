/*
 * Makes the level's components known to the type registry by name, with their fields and callable
 * methods, and adds a report on the running level to the summary. The names are plain strings that
 * the compiler cannot check against the members, so renaming a member leaves its registered name
 * as it was. The report is a function that reads the map at the time it is called, not when it is
 * added.
 */
#include "game/level/LevelComponents.h"

#include "game/config/Tables.h"
#include "game/level/CameraController.h"
#include "game/level/GameTest.h"
#include "game/level/MapMgr.h"
#include "game/level/MapRoot.h"
#include "game/level/PathWay.h"
#include "game/level/SpawnMgr.h"
#include "game/level/SpawnPoint.h"
#include "game/level/ViewCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Summary.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace qb {

void RegisterLevelComponents() {
  // Kept by reference: a copy would take the registrations and be lost on return.
  auto& registry = eng::TypeRegistry::Get();
  // A point whose scaleType is ON is a fight stop, and enemyCount is its quota of kills; the map
  // check wants 1 or more there, and exactly one isStart point on a path.
  registry.Register<PathPoint>("PathPoint")
      .Field("isStart", &PathPoint::isStart)
      .Field("isEnd", &PathPoint::isEnd)
      .Field("scaleType", &PathPoint::scaleType)
      .Field("scaleValue", &PathPoint::scaleValue)
      .Field("moveSpeed", &PathPoint::moveSpeed)
      .Field("enemyCount", &PathPoint::enemyCount);
  // The array's order is the route. An enemy belongs to the first fight stop at or after his
  // action point: with stops at 2 and 5, an action point at index 3 belongs to the stop at 5.
  registry.Register<PathWay>("PathWay").Field("pathWayArray", &PathWay::pathWayArray);
  // The map check looks for this component on the piece's root object only, and reports it when
  // mapExit is not set.
  registry.Register<MapRoot>("MapRoot")
      .Field("mapExit", &MapRoot::mapExit)
      .Field("finalMap", &MapRoot::finalMap)
      .Field("spawnMgr", &MapRoot::spawnMgr)
      .Field("map", &MapRoot::map)
      .Field("mapEnter", &MapRoot::mapEnter)
      .Field("mapSize", &MapRoot::mapSize);
  // Live state is registered beside the set-up: isRainy, MapList, curMapIndex and spawnedEnemies
  // are also read by the summary below.
  registry.Register<MapMgr>("MapMgr")
      .Field("eff_Rain", &MapMgr::eff_Rain)
      .Field("levelLight", &MapMgr::levelLight)
      .Field("levelSkybox", &MapMgr::levelSkybox)
      .Field("endGround", &MapMgr::endGround)
      .Field("endTransport", &MapMgr::endTransport)
      .Field("effResName", &MapMgr::effResName)
      .Field("isRainy", &MapMgr::isRainy)
      .Field("MapList", &MapMgr::MapList)
      .Field("curMap", &MapMgr::curMap)
      .Field("curMapIndex", &MapMgr::curMapIndex)
      .Field("mapSize", &MapMgr::mapSize)
      .Field("enemyLevelArray", &MapMgr::enemyLevelArray)
      .Field("enemyTeamIdArray", &MapMgr::enemyTeamIdArray)
      .Field("spawnedEnemies", &MapMgr::spawnedEnemies)
      .Method("LoadWeather", &MapMgr::LoadWeather);
  // The behaviours' data blocks stand side by side, and GetEnemyActData picks an enemy's block. A
  // pop-up target needs the actionPoint registered here, while an enemy uses the one inside his
  // block.
  registry.Register<SpawnPoint>("SpawnPoint")
      .Field("type", &SpawnPoint::type)
      .Field("prizesTargetType", &SpawnPoint::prizesTargetType)
      .Field("supplyType", &SpawnPoint::supplyType)
      .Field("actionPoint", &SpawnPoint::actionPoint)
      .Field("gold", &SpawnPoint::gold)
      .Field("diamond", &SpawnPoint::diamond)
      .Field("moveType", &SpawnPoint::moveType)
      .Field("actType", &SpawnPoint::actType)
      .Field("dataNormal", &SpawnPoint::dataNormal)
      .Field("dataPatrol", &SpawnPoint::dataPatrol)
      .Field("dataHeadOut", &SpawnPoint::dataHeadOut)
      .Field("dataRollOut", &SpawnPoint::dataRollOut)
      .Field("dataSquatDown", &SpawnPoint::dataSquatDown);
  // With isRandom on, enemyCount limits how many enemy points are used. With 8 points and an
  // enemyCount of 5, 3 are left out, and the map check takes those 3 off the enemies it counts on
  // at each stop. The "expolder" spelling is part of the registered names, so changing a string
  // alone breaks lookups by the old one.
  registry.Register<SpawnMgr>("SpawnMgr")
      .Field("nextCount", &SpawnMgr::nextCount)
      .Field("enemyLevel", &SpawnMgr::enemyLevel)
      .Field("enemyTeam_id", &SpawnMgr::enemyTeam_id)
      .Field("isCurSpawnMgr", &SpawnMgr::isCurSpawnMgr)
      .Field("gunGroup_id", &SpawnMgr::gunGroup_id)
      .Field("isRandom", &SpawnMgr::isRandom)
      .Field("MapDebug", &SpawnMgr::MapDebug)
      .Field("spArray", &SpawnMgr::spArray)
      .Field("randomPointsArray", &SpawnMgr::randomPointsArray)
      .Field("enemyArray", &SpawnMgr::enemyArray)
      .Field("exploderArray", &SpawnMgr::exploderArray)
      .Field("hostageArray", &SpawnMgr::hostageArray)
      .Field("enemyCount", &SpawnMgr::enemyCount)
      .Field("hostageCount", &SpawnMgr::hostageCount)
      .Field("expolderCount", &SpawnMgr::expolderCount)
      .Field("enemyPoints", &SpawnMgr::enemyPoints)
      .Field("hostagePoints", &SpawnMgr::hostagePoints)
      .Field("expolderPoints", &SpawnMgr::expolderPoints)
      .Field("prizesTargetPoints", &SpawnMgr::prizesTargetPoints)
      .Field("curEnemy", &SpawnMgr::curEnemy)
      .Field("curHostage", &SpawnMgr::curHostage)
      .Field("curExpolder", &SpawnMgr::curExpolder)
      .Field("curPrizeTargets", &SpawnMgr::curPrizeTargets)
      .Field("curSupplies", &SpawnMgr::curSupplies);
  registry.Register<ViewCamera>("ViewCamera")
      .Field("playerCamera", &ViewCamera::playerCamera)
      .Field("viewCamera", &ViewCamera::viewCamera)
      .Field("thirdPos", &ViewCamera::thirdPos)
      .Field("moveTime", &ViewCamera::moveTime)
      .Field("Img_ScreenFade", &ViewCamera::Img_ScreenFade)
      .Field("mapEndObj", &ViewCamera::mapEndObj)
      .Field("shopCameraTrs", &ViewCamera::shopCameraTrs)
      .Method("ShowViewCamera", &ViewCamera::ShowViewCamera);
  // The distance limits are static constants and not fields, so all cameras share the range 1 to
  // 50. An m_FollowDistance set outside it holds until the first zoom clamps it.
  registry.Register<CameraController>("CameraController")
      .Field("m_FollowHeight", &CameraController::m_FollowHeight)
      .Field("m_FollowDistance", &CameraController::m_FollowDistance)
      .Field("m_FollowTarget", &CameraController::m_FollowTarget)
      .Field("m_RotationAngle", &CameraController::m_RotationAngle);
  // The methods take no arguments, so their input comes from the fields: Prop1 uses type, dataVal1
  // and dataVal2, and FinishTask uses task_type and taskVal.
  registry.Register<GameTest>("GameTest")
      .Field("tiaoguan", &GameTest::tiaoguan)
      .Field("levelVal", &GameTest::levelVal)
      .Field("type", &GameTest::type)
      .Field("dataVal1", &GameTest::dataVal1)
      .Field("dataVal2", &GameTest::dataVal2)
      .Field("task_type", &GameTest::task_type)
      .Field("taskVal", &GameTest::taskVal)
      .Method("level1", &GameTest::level1)
      .Method("OnClickTiaoguan", &GameTest::OnClickTiaoguan)
      .Method("Prop1", &GameTest::Prop1)
      .Method("Prop2", &GameTest::Prop2)
      .Method("t1", &GameTest::t1)
      .Method("Win", &GameTest::Win)
      .Method("GameOver", &GameTest::GameOver)
      .Method("FinishTask", &GameTest::FinishTask)
      .Method("LevelUp", &GameTest::LevelUp)
      .Method("LevelDown", &GameTest::LevelDown)
      .Method("EndStop", &GameTest::EndStop);
}

}  // namespace qb

namespace qb {

void RegisterLevelSummary() {
  eng::Summary::Add("level", []() -> nlohmann::json {
    // Null stands for no level to report. The world is tested first because the object search
    // below needs one.
    if (!eng::World::HasCurrent()) return nullptr;
    const MapMgr* map = MapMgr::HasInstance() ? MapMgr::Instance() : eng::FindObjectOfType<MapMgr>(true);
    // A builder can exist before it has level data, and the location below is read through that
    // pointer.
    if (!map || !map->curLevelData()) return nullptr;
    return nlohmann::json{{"number", map->levelNumber()},
                          {"location", map->curLevelData()->location_style},
                          {"rainy", map->isRainy},
                          {"pieces", map->MapList.size()},
                          {"currentPiece", map->curMapIndex},
                          {"enemiesSpawned", map->spawnedEnemies},
                          {"alive", map->AliveEnemies()}};
  });
}

}  // namespace qb
