#include "game/level/MapMgr.h"

#include "engine/platform/ProcessStats.h"

#include "game/config/CsvCells.h"
#include "game/config/Tables.h"
#include "game/core/app/GameMgr.h"
#include "game/core/assets/ResourceMgr.h"
#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"
#include "game/core/events/Paths.h"
#include "game/core/services/Timer.h"
#include "game/level/LevelStart.h"
#include "game/level/MapRoot.h"
#include "game/level/PathPoint.h"
#include "game/level/SpawnMgr.h"
#include "game/level/ViewCamera.h"
#include "game/opponents/Enemy.h"
#include "game/profile/PlayerData.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace qb {
namespace {

eng::GameObject* LoadTemplate(const std::string& path) {
  if (ResourceMgr* resources = ResourceMgr::Instance()) return resources->LoadPrefabAsset(path);
  return eng::Resources::Load<eng::GameObject>(path);
}

// One value per piece from a "," list. A list shorter than the pieces would
// leave pieces without a value; they take the list's last one, with a
// warning naming the level.
std::vector<int> PerPiece(const std::string& cell, std::size_t pieces, const char* column, int level) {
  std::vector<int> values;
  for (const std::string& item : SplitList(cell, ',')) values.push_back(ParseInt32(item));
  if (values.size() < pieces) {
    eng::Log::Warning("level " + std::to_string(level) + ": " + column + " \"" + cell + "\" has " +
                      std::to_string(values.size()) + " values for " + std::to_string(pieces) +
                      " pieces; the last value serves the rest");
    values.resize(pieces, values.empty() ? 0 : values.back());
  }
  return values;
}

// A manager already in the scene, without making one on demand.
template <class T>
T* Existing() {
  if (T::HasInstance()) return T::Instance();
  return eng::FindObjectOfType<T>(true);
}

}  // namespace

void MapMgr::Awake() {
  // Remembered now, so what asks for the level's maps in a fight (the
  // lock-on skill) does not search the scenes for them.
  if (!HasInstance()) Instance();
  OpenDevPanel(transform());
  ClearMap();
  if (!GenerateMap()) return;
  LoadMap();
  if (MapList.empty()) return;
  // The mover reads the current piece's path as it is put on it.
  SetCurMap();
}

void MapMgr::ClearMap() {
  eff_Rain.reset();
  levelLight.reset();
  levelSkybox.reset();
  endGround.reset();
  endTransport.reset();
  for (const eng::Ref<MapRoot>& piece : MapList) {
    if (MapRoot* root = piece.get()) {
      root->transform()->SetParent(nullptr);
      eng::Destroy(root->gameObject());
    }
  }
  MapList.clear();
  spawnedEnemies = 0;
  // The count is of the level being built. Only a win or a loss cleared it,
  // so a level left another way (the back button, the developer panel)
  // handed its enemies to the next one, whose last kill then never came.
  if (GameMgr* game = GameMgr::Instance()) game->enemyCount = 0;
}

bool MapMgr::GenerateMap() {
  PlayerData& profile = PlayerData::Instance();
  // One unsigned comparison: level 0 and below fail it too.
  auto index = static_cast<std::uint32_t>(profile.my_GameData.NowLevel - 1);
  if (index >= static_cast<std::uint32_t>(GameData::kLevelCount)) {
    profile.my_GameData.NowLevel = 1;
    profile.SaveData();
    index = 0;
  }
  levelIndex_ = static_cast<int>(index);
  curLevelData_ = Struct_Level::Row(index);
  if (!curLevelData_) {
    eng::Log::Error("配置表ID不存在");
    return false;
  }
  curLevelLocation_ = nullptr;
  for (const auto& row : Struct_Location::DatasList)
    if (row->stage == curLevelData_->location_style) curLevelLocation_ = row.get();
  if (!curLevelLocation_ && !Struct_Location::DatasList.empty()) {
    // Without a row the level has no end ground, vehicle or sky; the first
    // location stands in so it still ends and looks like a place.
    eng::Log::Error("level " + std::to_string(levelNumber()) + ": no location row for location_style " +
                    std::to_string(curLevelData_->location_style) + "; the first location row is used");
    curLevelLocation_ = Struct_Location::DatasList.front().get();
  }

  eng::Ref<MapMgr> self = this;
  if (Timer* timer = Timer::Instance()) {
    timer->AddTimer(0.01f, [self] {
      if (MapMgr* mgr = self.get()) mgr->LoadWeather();
    });
  }

  if (curLevelData_->compose.empty()) {
    eng::Log::Error("配置表ID不存在");
    return false;
  }
  const std::vector<std::string> names = SplitList(curLevelData_->compose, ',');
  levelRound_ = eng::Templates::BeginRound();
  std::vector<eng::GameObject*> pieces;
  for (const std::string& name : names) {
    if (eng::GameObject* piece = LoadTemplate(std::string(Paths::MapPath) + name)) {
      eng::Instantiate(piece, transform());
      if (std::find(pieces.begin(), pieces.end(), piece) == pieces.end()) pieces.push_back(piece);
    }
  }
  // A piece's template serves only this build; kept, every piece ever
  // played would stay in memory with its meshes until the game closes.
  for (eng::GameObject* piece : pieces) eng::Templates::Unload(piece);
  enemyLevelArray = PerPiece(curLevelData_->enemy_level, names.size(), "enemy_level", levelNumber());
  enemyTeamIdArray = PerPiece(curLevelData_->enemyTeam_id, names.size(), "enemyTeam_id", levelNumber());
  return true;
}

void MapMgr::LoadMap() {
  MapList.clear();
  for (MapRoot* root : GetComponentsInChildren<MapRoot>(true)) MapList.emplace_back(root);
  if (MapList.empty()) {
    eng::Log::Error("没有地图节点");
    return;
  }
  curMapIndex = 0;
  mapSize = static_cast<float>(MapSize::SIZE);
  curMap = MapList[0];
  MapRoot* first = MapList[0].get();
  first->transform()->set_position(glm::vec3(0.0f));
  MapList.back()->finalMap = true;
  for (std::size_t i = 1; i < MapList.size(); ++i) {
    MapList[i]->transform()->set_position(first->transform()->position() +
                                          glm::vec3(mapSize * static_cast<float>(i), 0, 0));
    if (i > 1) HideMap(MapList[i].get());
  }
  // Pieces whose values ran out were given the last value when the lists were read.
  if (enemyLevelArray.size() < MapList.size()) enemyLevelArray.resize(MapList.size(), enemyLevelArray.empty() ? 0 : enemyLevelArray.back());
  if (enemyTeamIdArray.size() < MapList.size()) enemyTeamIdArray.resize(MapList.size(), enemyTeamIdArray.empty() ? 0 : enemyTeamIdArray.back());
  for (std::size_t i = 0; i < MapList.size(); ++i) {
    MapRoot* root = MapList[i].get();
    root->SetSpawnMgrInfo(enemyLevelArray[i], enemyTeamIdArray[i]);
    if (SpawnMgr* spawner = root->spawnMgr.get()) spawnedEnemies += static_cast<int>(spawner->curEnemy.size());
  }
  LoadEndGround(MapList.back().get());
  StartCoroutine(ReleaseWhatTheLevelBeforeLeft());
  NotificationMgr::Instance().PostNotification(Notifications::Load_Map);
}

eng::Routine MapMgr::ReleaseWhatTheLevelBeforeLeft() {
  // The level before is freed at the end of the frame that unloaded it, the
  // frame of this build or, for a scene loaded between frames, the next.
  // Then the templates and meshes only earlier levels used are dropped, and
  // what they and this build read and let go goes back to the system:
  // memory stays flat from level to level instead of growing with what the
  // player has seen.
  co_await eng::NextFrame();
  co_await eng::NextFrame();
  // What neither the level before (its screens included) nor this build
  // asked for: enemies, bosses and guns of earlier levels.
  eng::Templates::UnloadUsedBefore(levelRound_ - 1, Paths::PrefabRoot);
  eng::Resources::UnloadUnused();
  eng::ReleaseFreeMemory();
}

void MapMgr::SetCurMap() {
  MapRoot* current = curMap.get();
  if (setPlayerMap) setPlayerMap(current);
  for (const eng::Ref<MapRoot>& piece : MapList)
    if (SpawnMgr* spawner = piece ? piece->spawnMgr.get() : nullptr) spawner->isCurSpawnMgr = piece == current;
}

void MapMgr::ShowMap(MapRoot* map) {
  if (map) map->gameObject()->SetActive(true);
}

void MapMgr::HideMap(MapRoot* map) {
  if (map) map->gameObject()->SetActive(false);
}

void MapMgr::LoadEndGround(MapRoot* endMap) {
  if (!endMap || !curLevelData_) return;
  if (!endGround && curLevelLocation_) {
    if (eng::GameObject* ground = LoadTemplate(std::string(Paths::LevelEndGround) + curLevelLocation_->ground_name)) {
      if (curLevelData_->IsOriginGround == 1) {
        endGround = eng::Instantiate(ground, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
      } else {
        endGround = eng::Instantiate(ground, endMap->transform());
      }
    }
  }
  if (!endTransport) {
    std::string name = curLevelData_->isShop == 1 ? "shangdian01" : curLevelLocation_ ? curLevelLocation_->transport : "";
    eng::Transform* exit = endMap->mapExit.get();
    if (!name.empty()) {
      if (eng::GameObject* vehicle = LoadTemplate(std::string(Paths::LevelEndTransport) + name))
        endTransport = eng::Instantiate(vehicle, exit ? exit : endMap->transform());
    }
    if (eng::GameObject* vehicle = endTransport.get()) {
      if (ViewCamera* camera = Existing<ViewCamera>()) camera->mapEndObj = vehicle->transform();
    }
  }
}

void MapMgr::LoadWeather() {
  if (!curLevelData_) return;
  isRainy = curLevelData_->IsRainy == 1;
  if (isRainy && !eff_Rain) {
    if (eng::GameObject* rain = LoadTemplate(std::string(Paths::EffectPath) + effResName))
      eff_Rain = eng::Instantiate(rain, static_cast<eng::Transform*>(nullptr));
    if (!eff_Rain) eng::Log::Error("天气（雨）资源未加载成功");
  }
  if (!levelLight) {
    if (eng::GameObject* light = LoadTemplate(std::string(Paths::SkyboxPath) + curLevelData_->light)) {
      levelLight = eng::Instantiate(light, static_cast<eng::Transform*>(nullptr));
      if (levelLight) levelLight->SetActive(true);
    }
  }
  if (eng::Light* sun = GetComponent<eng::Light>()) eng::RenderSettings::sun = sun;
  if (!levelSkybox && curLevelLocation_) {
    levelSkybox = eng::Resources::Load<eng::Material>(std::string(Paths::SkyboxPath) + curLevelLocation_->skybox_name +
                                                      "_" + curLevelData_->light);
  }
  if (levelSkybox) eng::RenderSettings::skybox = levelSkybox;
}

void MapMgr::LateUpdate() {
  if (!isRainy) return;
  eng::GameObject* rain = eff_Rain.get();
  if (!rain) return;
  eng::Transform* body = playerTransform ? playerTransform() : nullptr;
  if (!body) return;
  glm::vec3 forward = body->forward();
  if (glm::length(forward) > 0) forward = glm::normalize(forward);
  rain->transform()->set_position(body->position() - glm::vec3(0, 2, 0) + 2.0f * forward);
}

void MapMgr::NextMap() {
  const int i = curMapIndex;
  const int count = static_cast<int>(MapList.size());
  if (i > 0 && i - 1 < count) HideMap(MapList[i - 1].get());
  curMapIndex = i + 1;
  if (curMapIndex >= count) return;
  if (curMapIndex < count - 1) {
    ShowMap(MapList[curMapIndex].get());
    ShowMap(MapList[curMapIndex + 1].get());
  }
  curMap = MapList[curMapIndex];
  SetCurMap();
  NotificationMgr::Instance().PostNotification(Notifications::Next_Map);
}

int MapMgr::AliveEnemies() const {
  int alive = 0;
  for (const eng::Ref<MapRoot>& piece : MapList) {
    SpawnMgr* spawner = piece ? piece->spawnMgr.get() : nullptr;
    if (!spawner) continue;
    for (const eng::Ref<eng::GameObject>& enemy : spawner->curEnemy) {
      const Enemy* e = enemy ? enemy->GetComponent<Enemy>() : nullptr;
      if (e && e->enemyAlive) ++alive;
    }
  }
  return alive;
}

}  // namespace qb
