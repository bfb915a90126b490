/*
 * Fills one map piece with enemies, barrels, hostages, prize targets and supply boxes, and keeps
 * them in step with the piece. Enemy, hostage and barrel templates must be loaded and the spawn
 * points gathered before StartSpawn, which sends points through Spawn. What Spawn makes goes into
 * a list for its kind, and those cur lists drive the hiding, showing and destroying that follow
 * the component's enable, disable and destroy callbacks. Update drops dead enemies from their
 * list, so showing the piece again does not bring them back.
 */
#include "game/level/SpawnMgr.h"

#include "game/config/CsvCells.h"
#include "game/config/Tables.h"
#include "game/core/app/GameMgr.h"
#include "game/core/assets/ResourceMgr.h"
#include "game/core/events/Paths.h"
#include "game/level/SpawnPoint.h"
#include "game/opponents/BloodControl3D.h"
#include "game/opponents/Enemy.h"
#include "game/opponents/EnemyAct.h"
#include "game/opponents/EnemyAttack.h"
#include "game/opponents/PrizeTarget.h"
#include "game/opponents/Supply.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace qb {
namespace {

// Without a resource manager the engine's own loader is used, so templates can still be found.
eng::GameObject* LoadTemplate(const std::string& path) {
  if (ResourceMgr* resources = ResourceMgr::Instance()) return resources->LoadPrefabAsset(path);
  return eng::Resources::Load<eng::GameObject>(path);
}

// Turns `object` to face along the point's forward direction.
void FaceAlong(eng::GameObject* object, const SpawnPoint* point) {
  const glm::vec3 forward = point->transform()->forward();
  // A zero direction cannot be normalized below, so the object keeps the rotation it has.
  if (glm::length(forward) <= 0) return;
  eng::Transform* t = object->transform();
  // A point facing straight up or down keeps the world's forward as up.
  const glm::vec3 up = std::abs(glm::normalize(forward).y) > 0.999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  // LookAt takes a place, not a direction, so the direction is added to the object's own position.
  t->LookAt(t->position() + forward, up);
}

// The quaternion is written w first, so the copy starts unrotated and FaceAlong alone decides
// where it looks. Null when no copy could be made.
eng::GameObject* PlaceAtPoint(const eng::GameObject* original, const SpawnPoint* point) {
  eng::GameObject* made = eng::Instantiate(original, point->transform()->position(), glm::quat(1, 0, 0, 0));
  if (made) FaceAlong(made, point);
  return made;
}

// Null refs are skipped, so a list may keep entries for objects that are already gone.
template <class List>
void SetActiveAll(const List& list, bool active) {
  for (const eng::Ref<eng::GameObject>& object : list)
    if (eng::GameObject* o = object.get()) o->SetActive(active);
}

template <class List>
void DestroyAll(const List& list) {
  for (const eng::Ref<eng::GameObject>& object : list)
    if (eng::GameObject* o = object.get()) eng::Destroy(o);
}

}  // namespace

void SpawnMgr::LoadAllResources() {
  LoadEnemyResources();
  LoadHostageResource();
  LoadExpolderResources();
}

// Builds enemyArray and gunGroup_id in step: the same index in both describes the same item of the
// team's enemy list, and SpawnEnemy relies on that. A repeated id weighs the draw: "3,3,5" gives
// kind 3 two chances in three. A negative or unknown team leaves both lists empty, and then no
// enemy can be made.
void SpawnMgr::LoadEnemyResources() {
  enemyArray.clear();
  gunGroup_id.clear();
  if (enemyTeam_id < 0) return;
  const Struct_EnemyTeam* team = Struct_EnemyTeam::Row(static_cast<std::size_t>(enemyTeam_id));
  if (!team) return;
  for (const std::string& item : SplitList(team->enemy_id, ',')) {
    const int kind = ParseInt32(item);
    const Struct_Enemy* enemy = kind >= 0 ? Struct_Enemy::Row(static_cast<std::size_t>(kind)) : nullptr;
    // An unknown id still takes a slot in both lists, with gun group 0 and a null template, so
    // that later indexes do not shift. A point that draws it gets no enemy.
    gunGroup_id.push_back(enemy ? static_cast<int>(enemy->gunGroup_id) : 0);
    enemyArray.emplace_back(enemy ? LoadTemplate(std::string(Paths::EnemyPath) + enemy->res_name) : nullptr);
  }
}

// A name that fails to load keeps its slot as null, and a point that draws it stays empty.
void SpawnMgr::LoadHostageResource() {
  hostageArray.clear();
  for (const char* name : {"renzhi01", "renzhi02"})
    hostageArray.emplace_back(LoadTemplate(std::string(Paths::EnemyPath) + name));
}

void SpawnMgr::LoadExpolderResources() {
  exploderArray.clear();
  exploderArray.emplace_back(LoadTemplate(std::string(Paths::EnemyPath) + "ExploOilDrum"));
}

void SpawnMgr::InitSpawnData() {
  // Hidden pieces are filled at build time like shown ones, so the search
  // reaches points beneath inactive objects.
  spArray.clear();
  enemyPoints.clear();
  expolderPoints.clear();
  hostagePoints.clear();
  prizesTargetPoints.clear();
  for (SpawnPoint* point : GetComponentsInChildren<SpawnPoint>(true)) {
    spArray.emplace_back(point);
    // Only random mode needs the points sorted by kind; the ordered mode walks spArray.
    if (!isRandom) continue;
    switch (point->type) {
      case SpawnType::ENEMY: enemyPoints.emplace_back(point); break;
      case SpawnType::EXPLODER: expolderPoints.emplace_back(point); break;
      case SpawnType::HOSTAGE: hostagePoints.emplace_back(point); break;
      case SpawnType::PRIZE_TARGET: prizesTargetPoints.emplace_back(point); break;
      default: break;
    }
  }
}

void SpawnMgr::StartSpawn() {
  if (spArray.empty()) return;
  if (!isRandom) {
    NormalSpawn();
  } else {
    // The counts are upper limits: a kind never places more objects than it has points.
    RandomSpawn(enemyCount, enemyPoints);
    RandomSpawn(hostageCount, hostagePoints);
    RandomSpawn(expolderCount, expolderPoints);
  }
  // A piece hidden before it was filled: what it placed at the scene root
  // waits hidden with it until the piece is shown.
  if (!gameObject()->activeInHierarchy() || !enabled()) HideAllSpawnObj();
}

void SpawnMgr::NormalSpawn() {
  for (const eng::Ref<SpawnPoint>& point : spArray) Spawn(point.get());
}

// Spawns at randomCount different points, redrawing until an index is new. With 5 points and a
// count of 3, draws of 2, 2, 4 and 0 fill the slots with 2, 4, 0, and the points spawn in that
// order. A count that reaches the number of points uses them all without drawing.
void SpawnMgr::RandomSpawn(int randomCount, const std::vector<eng::Ref<SpawnPoint>>& points) {
  const int count = static_cast<int>(points.size());
  if (randomCount <= 0 || count == 0) return;
  if (randomCount >= count) {
    for (const eng::Ref<SpawnPoint>& point : points) Spawn(point.get());
    return;
  }
  // Drawn indexes start at 0, so -1 marks a slot not yet filled and never matches a draw.
  randomPointsArray.assign(static_cast<std::size_t>(randomCount), -1);
  for (int slot = 0; slot < randomCount; ++slot) {
    // This loop can end because randomCount is below count here, so an index not yet drawn is left
    // for each slot.
    for (;;) {
      const int drawn = eng::Random::Range(0, count);
      if (std::find(randomPointsArray.begin(), randomPointsArray.end(), drawn) == randomPointsArray.end()) {
        randomPointsArray[static_cast<std::size_t>(slot)] = drawn;
        break;
      }
    }
  }
  for (int index : randomPointsArray) Spawn(points[static_cast<std::size_t>(index)].get());
}

// Places what one point asks for. A missing template or a failed copy leaves that point empty and
// does not stop the others.
void SpawnMgr::Spawn(SpawnPoint* point) {
  if (!point) return;
  switch (point->type) {
    case SpawnType::ENEMY: {
      // Only an enemy that stands counts: the weapon waits for the count to
      // reach zero to know the level's last enemy.
      if (SpawnEnemy(point))
        if (GameMgr* game = GameMgr::Instance()) ++game->enemyCount;
      break;
    }
    case SpawnType::EXPLODER:
    case SpawnType::HOSTAGE: {
      // Barrels and hostages share this path; they differ only in the list they draw from and the
      // list that keeps the result.
      const bool barrel = point->type == SpawnType::EXPLODER;
      const auto& templates = barrel ? exploderArray : hostageArray;
      if (templates.empty()) break;
      const eng::GameObject* original = templates[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(templates.size())))].get();
      if (!original) break;
      if (eng::GameObject* made = PlaceAtPoint(original, point)) (barrel ? curExpolder : curHostage).emplace_back(made);
      break;
    }
    case SpawnType::PRIZE_TARGET: {
      if (point->prizesTargetType == PrizesTargetType::NULL_) break;
      const char* name = PrizesTargetName(point->prizesTargetType);
      // An empty name means the kind has no template; adding it would ask for the bare folder
      // path.
      if (!*name) break;
      const eng::GameObject* original = LoadTemplate(std::string(Paths::PrizesTargetPath) + name);
      if (!original) break;
      eng::GameObject* made = PlaceAtPoint(original, point);
      if (!made) break;
      // A pop target also needs the position of the point's action point. Without one it still
      // stands and is kept in the list, and an error is logged.
      if (point->prizesTargetType == PrizesTargetType::PopTarget) {
        PopTarget* target = made->GetComponent<PopTarget>();
        if (eng::Transform* action = point->actionPoint.get()) {
          if (target) target->actionPos = action->position();
        } else {
          eng::Log::Error("没有为弹射靶配置触发路径点");
        }
      }
      curPrizeTargets.emplace_back(made);
      break;
    }
    case SpawnType::SUPPLY: {
      const char* name = SupplyName(point->supplyType);
      if (!*name) break;
      const eng::GameObject* original = LoadTemplate(std::string(Paths::SuppliesPath) + name);
      if (!original) break;
      // Unlike the other kinds, a supply box is made as a child of its point and takes the point's
      // full rotation, so FaceAlong is not needed.
      eng::GameObject* made = eng::Instantiate(original, point->transform()->position(), point->transform()->rotation(),
                                               point->transform());
      if (!made) break;
      curSupplies.emplace_back(made);
      // A template may carry both components, one or neither. moveType is cast unchecked, so the
      // point must hold a valid BoxMoveType value.
      if (Supply* supply = made->GetComponent<Supply>()) supply->moveType = static_cast<BoxMoveType>(point->moveType);
      if (MoneyBox* box = made->GetComponent<MoneyBox>()) box->SetReward(point->gold, point->diamond);
      break;
    }
  }
}

// Makes one enemy of a kind drawn from the team, then gives it a health bar, a level, a gun and a
// behaviour. The result is true once the body stands, even when some of those parts are missing,
// because Spawn counts bodies.
bool SpawnMgr::SpawnEnemy(SpawnPoint* point) {
  if (enemyArray.empty()) return false;
  const int a = eng::Random::Range(0, static_cast<int>(enemyArray.size()));
  const eng::GameObject* original = enemyArray[static_cast<std::size_t>(a)].get();
  if (!original) return false;
  eng::GameObject* made = eng::Instantiate(original, point->transform()->position(), glm::quat(1, 0, 0, 0));
  if (!made) return false;
  Enemy* enemy = made->GetComponent<Enemy>();
  EnemyAttack* attack = made->GetComponent<EnemyAttack>();

  eng::GameObject* hud = nullptr;
  // The bar hangs under the enemy, 1.5 along its local x, so it moves and turns with the body.
  // Without the template the enemy still gets its blood component, which does nothing while it has
  // no sprite.
  if (const eng::GameObject* hudTemplate = LoadTemplate(std::string(Paths::BossPath) + "Hud")) {
    hud = eng::Instantiate(hudTemplate, made->transform());
    if (hud) hud->transform()->set_localPosition({1.5f, 0, 0});
  }
  BloodControl3D* blood = made->AddComponent<BloodControl3D>();
  if (hud) blood->spriteRenderer = hud->GetComponentInChildren<eng::SpriteRenderer>(true);
  if (enemy) {
    enemy->InitBloodCtrl(hud, blood);
    enemy->GenerateEnemyLevel(enemyLevel);
  }

  // The index drawn for the template also picks the gun group. A negative or unknown group leaves
  // weaponID as the template set it.
  if (attack && static_cast<std::size_t>(a) < gunGroup_id.size() && gunGroup_id[static_cast<std::size_t>(a)] >= 0) {
    if (const Struct_GunGroup* group = Struct_GunGroup::Row(static_cast<std::size_t>(gunGroup_id[static_cast<std::size_t>(a)]))) {
      const std::vector<std::string> guns = SplitList(group->gun_id, ',');
      // One gun is always that gun: no draw is made for it.
      const std::size_t pick = guns.size() < 2 ? 0 : static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(guns.size())));
      attack->weaponID = ParseInt32(guns[pick]);
    }
  }
  // Only the Enemy component is switched off; the object still stands, is listed and counts.
  if (MapDebug && enemy) enemy->set_enabled(false);
  FaceAlong(made, point);
  curEnemy.emplace_back(made);

  EnemyAct* act = made->AddComponent<EnemyAct>();
  const EnemyActionData* data = point->GetEnemyActData();
  // The enemy runs on a clone, so the record authored in the point is not the one it works with.
  act->actData = data ? data->Clone() : nullptr;
  if (!data) return true;
  const bool hasTrigger = static_cast<bool>(data->actionPoint);
  // The act is kept only if its record can run. With an action type it needs an action point; with
  // None it needs one only if a grenade is set. The attack's look flag is raised in every case but
  // one: an action type that has its point.
  if (data->actType != EnemyActType::None) {
    if (hasTrigger) {
      act->InitEnemyAct();
    } else {
      eng::Log::Info(point->gameObject()->name() + "没有配置行动点");
      if (attack) attack->look = true;
      eng::Destroy(act);
    }
  } else {
    if (attack) attack->look = true;
    if (data->grenade && !hasTrigger) {
      eng::Log::Info(point->gameObject()->name() + "没有配置行动点");
      eng::Destroy(act);
    } else {
      act->InitEnemyAct();
    }
  }
  return true;
}

void SpawnMgr::Update() { ClearInvalidEnemy(); }

// Drops entries whose object is gone or whose Enemy is no longer alive. An object without an Enemy
// component stays listed until it is destroyed.
void SpawnMgr::ClearInvalidEnemy() {
  // An entry that slides into a removed one's place waits for the next frame.
  for (std::size_t i = 0; i < curEnemy.size(); ++i) {
    eng::GameObject* object = curEnemy[i].get();
    const Enemy* enemy = object ? object->GetComponent<Enemy>() : nullptr;
    // With dead entries at 1 and 2, erasing 1 moves the other down to 1 while i goes on to 2, so
    // that one is removed by the next call.
    if (!object || (enemy && !enemy->enemyAlive)) curEnemy.erase(curEnemy.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// Before StartSpawn the cur lists are empty and these callbacks change nothing, which is why
// StartSpawn hides its own results on a hidden piece.
void SpawnMgr::OnEnable() { ShowAllSpawnObj(); }
void SpawnMgr::OnDisable() { HideAllSpawnObj(); }
void SpawnMgr::OnDestroy() { DestoryAllSpawnObj(); }

void SpawnMgr::HideAllSpawnObj() {
  SetActiveAll(curSupplies, false);
  SetActiveAll(curExpolder, false);
  SetActiveAll(curHostage, false);
  SetActiveAll(curEnemy, false);
  SetActiveAll(curPrizeTargets, false);
}

void SpawnMgr::ShowAllSpawnObj() {
  SetActiveAll(curSupplies, true);
  SetActiveAll(curExpolder, true);
  SetActiveAll(curHostage, true);
  SetActiveAll(curEnemy, true);
  SetActiveAll(curPrizeTargets, true);
}

// What stands at the scene root is no child of the piece and would outlive it, so it has to be
// destroyed by hand.
void SpawnMgr::DestoryAllSpawnObj() {
  DestroyAll(curExpolder);
  DestroyAll(curSupplies);
  DestroyAll(curHostage);
  DestroyAll(curEnemy);
  DestroyAll(curPrizeTargets);
}

}  // namespace qb
