#pragma once

#include "game/core/events/Singleton.h"

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class GameObject;
class Material;
class Transform;
}  // namespace eng

namespace qb {

class MapRoot;
struct Struct_Level;
struct Struct_Location;

// The level builder, one per level scene (its object holds the map pieces
// and the sun). When created it builds the current level: the pieces of the
// level row laid along x, their spawners filled, the end ground and the
// level-end vehicle at the last exit; weather, light and sky follow a moment
// later. During play it hands the player's mover one piece after the other
// and keeps at most three pieces shown. It lives with the level scene.
class MapMgr : public MonoSingleton<MapMgr> {
 public:
  eng::Ref<eng::GameObject> eff_Rain;
  eng::Ref<eng::GameObject> levelLight;
  std::shared_ptr<eng::Material> levelSkybox;
  eng::Ref<eng::GameObject> endGround;
  eng::Ref<eng::GameObject> endTransport;
  std::string effResName = "tianqi_dayu";
  bool isRainy = false;
  std::vector<eng::Ref<MapRoot>> MapList;
  eng::Ref<MapRoot> curMap;
  int curMapIndex = 0;
  float mapSize = 70;
  std::vector<int> enemyLevelArray;
  std::vector<int> enemyTeamIdArray;

  const Struct_Level* curLevelData() const { return curLevelData_; }
  const Struct_Location* curLevelLocation() const { return curLevelLocation_; }
  // The level number being played (1-based), after the reset of an unknown level.
  int levelNumber() const { return levelIndex_ + 1; }

  void Awake() override;
  void LateUpdate() override;

  void NextMap();
  bool GenerateMap();
  void LoadMap();
  void SetCurMap();
  void ShowMap(MapRoot* map);
  void HideMap(MapRoot* map);
  void LoadEndGround(MapRoot* endMap);
  void LoadWeather();
  void ClearMap();
  // Enemies the spawners placed while the level was built.
  int spawnedEnemies = 0;

  // The level's spawned enemies still alive, over every piece.
  int AliveEnemies() const;

  // The player's side, installed by the player code (the level cannot name
  // the player's types): put the mover on a piece and read its path; the
  // transform the rain follows.
  static inline std::function<void(MapRoot*)> setPlayerMap;
  static inline std::function<eng::Transform*()> playerTransform;

 private:
  eng::Routine ReleaseWhatTheLevelBeforeLeft();

  std::uint64_t levelRound_ = 0;  // the round of template use this build began

  const Struct_Level* curLevelData_ = nullptr;
  const Struct_Location* curLevelLocation_ = nullptr;
  int levelIndex_ = 0;
};

}  // namespace qb
