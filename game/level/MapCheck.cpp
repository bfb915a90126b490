#include "game/level/MapCheck.h"

#include "game/config/CsvCells.h"
#include "game/config/TableLoader.h"
#include "game/config/Tables.h"
#include "game/core/app/Components.h"
#include "game/core/events/Paths.h"
#include "game/level/MapRoot.h"
#include "game/level/PathWay.h"
#include "game/level/SpawnMgr.h"
#include "game/level/SpawnPoint.h"
#include "game/opponents/Boss1.h"
#include "game/opponents/Boss2.h"
#include "game/opponents/Boss3.h"
#include "game/opponents/BossDog.h"
#include "game/opponents/Dog.h"
#include "game/opponents/EnemyAct.h"

#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/assets/Resources.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <set>

namespace qb {
namespace {

namespace fs = std::filesystem;

constexpr const char* kTableFolders[] = {"CSV_US", "CSV_US2", "CSV_CN2"};
// The longest weapon range in the weapon table: an enemy farther from its
// stop cannot be shot from it.
constexpr float kReach = 90.0f;

// The soldier's eye above his stop and an enemy's head above his feet, as
// the content makes them.
constexpr float kEyeHeight = 1.6f;
constexpr float kHeadHeight = 1.65f;
// A hostage stands clear of the line of fire beyond each enemy, seen from
// the enemy's stop: by this many degrees or this many metres across,
// whichever is more. The lines run to the enemy's head and to his chest
// (this far below it), and are measured to the hostage's chest and head.
constexpr float kHostageClearDegrees = 4.0f;
constexpr float kHostageClearMetres = 1.0f;
constexpr float kChestBelowHead = 0.65f;
constexpr float kHostagePoints[] = {1.0f, 1.6f};
// And this far from the path at least: walking on with a stop's enemies
// still up, the soldier shoots past whatever stands beside the road.
constexpr float kHostagePathClear = 3.5f;

std::string Num(std::size_t n) { return std::to_string(n); }

// True when a component of `object` is registered as `typeName` or derives from it.
bool HasComponentOfType(const eng::GameObject& object, const std::string& typeName) {
  for (const auto& component : object.components())
    for (const eng::ComponentType* t = component->type(); t; t = t->base)
      if (t->name == typeName) return true;
  return false;
}

// The stop an enemy wakes for: the first fight stop at or after its action
// point on the path; with no action point on the path, the nearest stop.
int StopFor(const SpawnPoint& point, const EnemyActionData& data, const std::vector<eng::Ref<PathPoint>>& path,
            const std::vector<int>& stops) {
  if (stops.empty()) return -1;
  if (const eng::Transform* action = data.actionPoint.get()) {
    for (std::size_t i = 0; i < path.size(); ++i) {
      if (path[i] && path[i]->transform() == action) {
        for (int s = 0; s < static_cast<int>(stops.size()); ++s)
          if (stops[static_cast<std::size_t>(s)] >= static_cast<int>(i)) return s;
        return -1;
      }
    }
  }
  int best = 0;
  float bestDistance = std::numeric_limits<float>::max();
  for (int s = 0; s < static_cast<int>(stops.size()); ++s) {
    const float d = glm::distance(path[static_cast<std::size_t>(stops[static_cast<std::size_t>(s)])]->transform()->position(),
                                  point.transform()->position());
    if (d < bestDistance) {
      bestDistance = d;
      best = s;
    }
  }
  return best;
}

void CheckActionPoints(const SpawnPoint& point, std::vector<std::string>& problems) {
  const std::string where = "spawn point \"" + point.gameObject()->name() + "\"";
  if (point.type == SpawnType::PRIZE_TARGET && point.prizesTargetType == PrizesTargetType::PopTarget && !point.actionPoint)
    problems.push_back(where + ": a pop-up target needs an actionPoint");
  if (point.type != SpawnType::ENEMY) return;
  const EnemyActionData* data = point.GetEnemyActData();
  if (!data) {
    problems.push_back(where + ": actType " + std::to_string(static_cast<int>(point.actType)) + " is no behaviour");
    return;
  }
  if (data->actType != EnemyActType::None && !data->actionPoint)
    problems.push_back(where + ": its behaviour needs an actionPoint");
  if (data->actType == EnemyActType::None && data->grenade && !data->actionPoint)
    problems.push_back(where + ": a grenade thrower needs an actionPoint");
  if (data->actType == EnemyActType::Patrol) {
    const EnemyPatrolData& patrol = point.dataPatrol;
    if (patrol.patroltype == PatrolType::ThreePoint && (!patrol.pointA || !patrol.pointAtk || !patrol.pointB))
      problems.push_back(where + ": a three-point patrol needs pointA, pointAtk and pointB");
    if (patrol.patroltype != PatrolType::ThreePoint && patrol.pathPoints.empty())
      problems.push_back(where + ": a route patrol needs pathPoints");
  }
}

// A solid box of the piece, kept as its transform and local extent.
struct SolidBox {
  const eng::Transform* transform;
  glm::vec3 centre;
  glm::vec3 half;
};

// Whether the segment a-b passes through the box (slab test in the box's own space).
bool SegmentHits(const SolidBox& box, const glm::vec3& a, const glm::vec3& b) {
  const glm::vec3 p = box.transform->InverseTransformPoint(a) - box.centre;
  const glm::vec3 d = box.transform->InverseTransformPoint(b) - box.centre - p;
  float enter = 0.0f, leave = 1.0f;
  for (int axis = 0; axis < 3; ++axis) {
    if (std::abs(d[axis]) < 1e-6f) {
      if (std::abs(p[axis]) > box.half[axis]) return false;
      continue;
    }
    float t0 = (-box.half[axis] - p[axis]) / d[axis];
    float t1 = (box.half[axis] - p[axis]) / d[axis];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  return true;
}

// Yaw turning an enemy at `from` to face `to` on the ground plane.
glm::quat FacingYaw(const glm::vec3& from, const glm::vec3& to) {
  const glm::vec3 d = to - from;
  return glm::angleAxis(std::atan2(d.x, d.z), glm::vec3(0, 1, 0));
}

// Where an enemy's head is when he shows himself to the soldier at `eye`.
std::vector<glm::vec3> ShownHeads(const SpawnPoint& point, const EnemyActionData& data, const glm::vec3& eye) {
  const eng::Transform* t = point.transform();
  const glm::vec3 feet = t->position();
  const glm::vec3 up(0, kHeadHeight, 0);
  switch (data.actType) {
    case EnemyActType::HeadOut: {
      const bool right = point.dataHeadOut.showType == EnemyShowType::Right;
      const glm::quat lean = glm::angleAxis(glm::radians(right ? -EnemyAct::kLeanDegrees : EnemyAct::kLeanDegrees), glm::vec3(0, 0, 1));
      return {feet + FacingYaw(feet, eye) * lean * up};
    }
    case EnemyActType::Patrol: {
      std::vector<glm::vec3> heads;
      const EnemyPatrolData& patrol = point.dataPatrol;
      if (patrol.patroltype == PatrolType::ThreePoint) {
        if (const eng::Transform* atk = patrol.pointAtk.get()) heads.push_back(atk->position() + up);
      } else {
        for (const auto& atk : patrol.atkPoints)
          if (atk) heads.push_back(atk->position() + up);
      }
      return heads;
    }
    case EnemyActType::RollOut:
    case EnemyActType::Swim:
      return {feet + EnemyAct::kMoveOutDistance * t->forward() + up};
    default:
      return {feet + up};
  }
}

// Whether `point` lies beyond `target` seen from `eye`, near enough the line
// through them that a shot which misses or outlives the target finds it.
bool BehindOnLine(const glm::vec3& eye, const glm::vec3& target, const glm::vec3& point) {
  const glm::vec3 line = target - eye;
  const float length = glm::length(line);
  if (length < 1e-4f) return false;
  const glm::vec3 to = point - eye;
  const float along = glm::dot(to, line) / length;
  if (along <= length) return false;
  const float across = std::sqrt(std::max(0.0f, glm::dot(to, to) - along * along));
  return across < kHostageClearMetres || glm::degrees(std::atan2(across, along)) < kHostageClearDegrees;
}

// A piece's path, its spawner and the path indices of its fight points;
// nothing when it lacks a path, a spawner or a fight point.
struct PieceFights {
  const PathWay* way = nullptr;
  const SpawnMgr* spawner = nullptr;
  std::vector<int> stops;
};

std::optional<PieceFights> FightsOf(const eng::GameObject& piece) {
  PieceFights fights{piece.GetComponentInChildren<PathWay>(true), piece.GetComponentInChildren<SpawnMgr>(true), {}};
  if (!fights.way || !fights.spawner) return std::nullopt;
  const auto& path = fights.way->pathWayArray;
  for (std::size_t i = 0; i < path.size(); ++i)
    if (path[i] && path[i]->scaleType == TimeScaleType::ON) fights.stops.push_back(static_cast<int>(i));
  if (fights.stops.empty()) return std::nullopt;
  return fights;
}

}  // namespace

std::vector<std::string> CheckHostageLines(const eng::GameObject& piece) {
  std::vector<std::string> problems;
  const std::optional<PieceFights> fights = FightsOf(piece);
  if (!fights) return problems;
  const SpawnMgr* spawner = fights->spawner;
  const auto& path = fights->way->pathWayArray;
  const std::vector<int>& stops = fights->stops;
  const std::vector<SpawnPoint*> points = spawner->GetComponentsInChildren<SpawnPoint>(true);
  for (const SpawnPoint* hostage : points) {
    if (hostage->type != SpawnType::HOSTAGE) continue;
    const glm::vec3 at = hostage->transform()->position();
    float nearest = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
      if (!path[i] || !path[i + 1]) continue;
      const glm::vec2 a(path[i]->transform()->position().x, path[i]->transform()->position().z);
      const glm::vec2 b(path[i + 1]->transform()->position().x, path[i + 1]->transform()->position().z);
      const glm::vec2 p(at.x, at.z);
      const glm::vec2 ab = b - a;
      const float t = glm::dot(ab, ab) < 1e-8f ? 0.0f : std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
      nearest = std::min(nearest, glm::distance(p, a + t * ab));
    }
    if (nearest < kHostagePathClear)
      problems.push_back("hostage \"" + hostage->gameObject()->name() + "\" stands " +
                         std::to_string(static_cast<int>(nearest * 10.0f + 0.5f) / 10) + "." +
                         std::to_string(static_cast<int>(nearest * 10.0f + 0.5f) % 10) + " from the path; keep hostages " +
                         "3.5 off it");
  }
  for (const SpawnPoint* enemy : points) {
    if (enemy->type != SpawnType::ENEMY) continue;
    const EnemyActionData* data = enemy->GetEnemyActData();
    const int stop = data ? StopFor(*enemy, *data, path, stops) : -1;
    if (stop < 0) continue;
    const std::size_t at = static_cast<std::size_t>(stops[static_cast<std::size_t>(stop)]);
    const glm::vec3 eye = path[at]->transform()->position() + glm::vec3(0, kEyeHeight, 0);
    std::vector<glm::vec3> targets;
    for (const glm::vec3& head : ShownHeads(*enemy, *data, eye)) {
      targets.push_back(head);
      targets.push_back(head - glm::vec3(0, kChestBelowHead, 0));
    }
    for (const SpawnPoint* hostage : points) {
      if (hostage->type != SpawnType::HOSTAGE) continue;
      const glm::vec3 feet = hostage->transform()->position();
      const bool behind = std::any_of(targets.begin(), targets.end(), [&](const glm::vec3& target) {
        return std::any_of(std::begin(kHostagePoints), std::end(kHostagePoints),
                           [&](float y) { return BehindOnLine(eye, target, feet + glm::vec3(0, y, 0)); });
      });
      if (behind)
        problems.push_back("fight point " + Num(at) + ": hostage \"" + hostage->gameObject()->name() +
                           "\" stands behind enemy \"" + enemy->gameObject()->name() + "\" on the line of fire");
    }
  }
  return problems;
}

std::vector<std::string> CheckSightLines(const eng::GameObject& piece) {
  std::vector<std::string> problems;
  const std::optional<PieceFights> fights = FightsOf(piece);
  if (!fights) return problems;
  const SpawnMgr* spawner = fights->spawner;
  const auto& path = fights->way->pathWayArray;
  const std::vector<int>& stops = fights->stops;

  std::vector<SolidBox> solids;
  for (const eng::BoxCollider* box : piece.GetComponentsInChildren<eng::BoxCollider>(true))
    if (!box->isTrigger()) solids.push_back({box->transform(), box->center(), box->size() * 0.5f});

  for (const SpawnPoint* point : spawner->GetComponentsInChildren<SpawnPoint>(true)) {
    if (point->type != SpawnType::ENEMY) continue;
    const EnemyActionData* data = point->GetEnemyActData();
    const int stop = data ? StopFor(*point, *data, path, stops) : -1;
    if (stop < 0) continue;
    const std::size_t at = static_cast<std::size_t>(stops[static_cast<std::size_t>(stop)]);
    const glm::vec3 eye = path[at]->transform()->position() + glm::vec3(0, kEyeHeight, 0);
    for (const glm::vec3& head : ShownHeads(*point, *data, eye)) {
      for (const SolidBox& box : solids) {
        if (!SegmentHits(box, eye, head)) continue;
        problems.push_back("fight point " + Num(at) + ": enemy \"" + point->gameObject()->name() +
                           "\" is hidden from the stop by \"" + box.transform->gameObject()->name() +
                           "\" when he shows himself");
        break;
      }
    }
  }
  return problems;
}

// Dogs placed in a piece wait for the soldier on their action point, a
// point of the piece's path; each one counts, like an enemy, toward the
// first stop at or after that point (its death or its bite posts
// "EnemyDead"). The dog boss's dogs must be able to run at the soldier from
// every dog point: beyond its run distance a dog only closes in slowly.
static void CheckDogs(const eng::GameObject& piece, const std::vector<eng::Ref<PathPoint>>& path,
                      const std::vector<int>& stops, std::vector<int>& wakeAt, std::vector<std::string>& problems) {
  for (const Dog* dog : piece.GetComponentsInChildren<Dog>(true)) {
    const std::string name = "dog \"" + dog->gameObject()->name() + "\"";
    const eng::Transform* point = dog->actionPoint.get();
    if (!point) {
      problems.push_back(name + " needs an actionPoint on the path");
      continue;
    }
    int on = -1;
    for (std::size_t i = 0; i < path.size() && on < 0; ++i)
      if (path[i] && glm::distance(path[i]->transform()->position(), point->position()) <= Dog::kActionReach)
        on = static_cast<int>(i);
    if (on < 0) {
      problems.push_back(name + ": its actionPoint is not on the path");
      continue;
    }
    for (std::size_t s = 0; s < stops.size(); ++s)
      if (stops[s] >= on) {
        ++wakeAt[s];
        break;
      }
  }
  const std::vector<Boss2*> bosses = piece.GetComponentsInChildren<Boss2>(true);
  if (stops.empty() || bosses.empty()) return;
  const eng::GameObject* dogTemplate = eng::Resources::Load<eng::GameObject>(std::string(Paths::EnemyPath) + "bossDog");
  const BossDog* bossDog = dogTemplate ? dogTemplate->GetComponent<BossDog>() : nullptr;
  if (!bossDog) return;
  const float runs = bossDog->runDistance > 0 ? bossDog->runDistance : DogCharge::kDefaultRunDistance;
  const glm::vec3 fight = path[static_cast<std::size_t>(stops.front())]->transform()->position();
  for (const Boss2* boss : bosses)
    for (std::size_t i = 0; i < boss->dogPoints.size(); ++i)
      if (const eng::Transform* at = boss->dogPoints[i].get())
        if (const float d = glm::distance(at->position(), fight); d > runs)
          problems.push_back("Boss2 dog point " + Num(i) + " is " + std::to_string(static_cast<int>(std::ceil(d))) +
                             " from the fight point but \"bossDog\" runs from " +
                             std::to_string(static_cast<int>(runs)));
}

std::vector<std::string> CheckMapPiece(const eng::GameObject& piece) {
  std::vector<std::string> problems;
  const MapRoot* root = piece.GetComponent<MapRoot>();
  if (!root) problems.push_back("no MapRoot on the root");
  if (!piece.transform()->Find("Map")) problems.push_back("no child \"Map\"");
  if (!piece.transform()->Find("MapEnter")) problems.push_back("no child \"MapEnter\"");
  if (root && !root->mapExit) problems.push_back("MapRoot has no mapExit");

  const PathWay* way = piece.GetComponentInChildren<PathWay>(true);
  std::vector<int> stops;
  if (!way) {
    problems.push_back("no PathWay");
  } else {
    const auto& path = way->pathWayArray;
    if (path.empty()) problems.push_back("PathWay has no points");
    int starts = 0;
    for (std::size_t i = 0; i < path.size(); ++i) {
      const PathPoint* point = path[i].get();
      if (!point) {
        problems.push_back("path point " + Num(i) + " is not a PathPoint");
        continue;
      }
      if (point->isStart) ++starts;
      if (point->scaleType == TimeScaleType::ON) {
        stops.push_back(static_cast<int>(i));
        if (point->enemyCount <= 0)
          problems.push_back("fight point " + Num(i) + " (\"" + point->gameObject()->name() +
                             "\") has enemyCount " + std::to_string(point->enemyCount) + "; a stop needs a quota of 1 or more");
      }
    }
    if (!path.empty() && starts == 0) problems.push_back("the path has no start point");
    if (starts > 1) problems.push_back("the path has " + std::to_string(starts) + " start points");
  }

  const SpawnMgr* spawner = piece.GetComponentInChildren<SpawnMgr>(true);
  if (!spawner) {
    problems.push_back("no SpawnMgr");
    return problems;
  }
  std::vector<const SpawnPoint*> enemies;
  for (const SpawnPoint* point : spawner->GetComponentsInChildren<SpawnPoint>(true)) {
    CheckActionPoints(*point, problems);
    if (point->type == SpawnType::ENEMY) enemies.push_back(point);
  }
  if (!way || stops.empty()) return problems;

  // Kills needed by the end of stop k can only come from enemies awake by
  // then and within reach of the stop they wake at. A random spawner places only some of its points, so only the ones
  // it is sure to place count.
  const auto& path = way->pathWayArray;
  std::vector<int> wakeAt(stops.size(), 0);
  for (const SpawnPoint* point : enemies) {
    const EnemyActionData* data = point->GetEnemyActData();
    const int stop = data ? StopFor(*point, *data, path, stops) : -1;
    if (stop < 0) continue;
    const glm::vec3 from = path[static_cast<std::size_t>(stops[static_cast<std::size_t>(stop)])]->transform()->position();
    if (glm::distance(from, point->transform()->position()) <= kReach) ++wakeAt[static_cast<std::size_t>(stop)];
  }
  CheckDogs(piece, path, stops, wakeAt, problems);
  // A boss (and each of the third boss's gunners) stands in the fight from
  // the start and its death counts toward the first stop.
  wakeAt.front() += static_cast<int>(piece.GetComponentsInChildren<Boss1>(true).size() +
                                     piece.GetComponentsInChildren<Boss2>(true).size() +
                                     piece.GetComponentsInChildren<Boss3>(true).size());
  const int placed = spawner->isRandom ? std::min<int>(spawner->enemyCount, static_cast<int>(enemies.size()))
                                       : static_cast<int>(enemies.size());
  const int skipped = static_cast<int>(enemies.size()) - placed;
  int awake = 0, needed = 0;
  for (std::size_t s = 0; s < stops.size(); ++s) {
    awake += wakeAt[s];
    needed += path[static_cast<std::size_t>(stops[s])]->StopQuota();
    const int sure = std::max(0, awake - skipped);
    if (needed > sure)
      problems.push_back("fight point " + Num(static_cast<std::size_t>(stops[s])) + ": the stops up to here need " +
                         std::to_string(needed) + " kills but only " + std::to_string(sure) + " enemies are awake by then");
  }
  for (std::string& problem : CheckSightLines(piece)) problems.push_back(std::move(problem));
  for (std::string& problem : CheckHostageLines(piece)) problems.push_back(std::move(problem));
  return problems;
}

int CheckLevelContent(const fs::path& assetsRoot, std::ostream& out) {
  eng::Engine engine;
  eng::Content::SetRoot(assetsRoot);
  eng::Templates::ClearCache();
  RegisterAllComponents();
  int problems = 0;
  auto report = [&](const std::string& what, const std::string& problem) {
    out << "  " << what << ": " << problem << "\n";
    ++problems;
  };

  // Every template a table names, with the component the game drives it by.
  std::map<std::string, std::set<std::string>> wanted;  // resource path -> needed component types
  std::set<std::string> materials;
  auto want = [&](const std::string& path, const std::string& component = "") {
    auto& types = wanted[path];
    if (!component.empty()) types.insert(component);
  };
  for (const char* name : {"renzhi01", "renzhi02"}) want(std::string(Paths::EnemyPath) + name, "Hostage");
  want(std::string(Paths::EnemyPath) + "ExploOilDrum", "Exploder");
  for (const char* name : {"NormalTarget", "PopTarget", "Treasure"}) want(std::string(Paths::PrizesTargetPath) + name, name);
  for (const char* name : {"MoneyBox", "MedicBox"}) want(std::string(Paths::SuppliesPath) + name, name);
  want(std::string(Paths::BossPath) + "Hud");
  want(std::string(Paths::EffectPath) + "tianqi_dayu");
  want(std::string(Paths::LevelEndTransport) + "shangdian01", "Transport");
  for (const char* folder : kTableFolders) {
    if (!fs::is_directory(assetsRoot / folder)) continue;
    FolderLoadResult loaded = LoadTablesFromFolder(assetsRoot / folder);
    for (const std::string& missing : loaded.missing) report(std::string(folder) + "/" + missing, "cannot be read");
    for (const auto& enemy : Struct_Enemy::DatasList) want(std::string(Paths::EnemyPath) + enemy->res_name, "Enemy");
    for (const auto& level : Struct_Level::DatasList) {
      for (const std::string& name : SplitList(level->compose, ','))
        if (!name.empty()) want(std::string(Paths::MapPath) + name, "MapRoot");
      want(std::string(Paths::SkyboxPath) + level->light);
      const Struct_Location* location = nullptr;
      for (const auto& row : Struct_Location::DatasList)
        if (row->stage == level->location_style) location = row.get();
      if (!location) {
        report(std::string(folder) + "/level.csv", "level " + std::to_string(level->id) + " has no location row for style " +
                                                       std::to_string(level->location_style));
        continue;
      }
      materials.insert(std::string(Paths::SkyboxPath) + location->skybox_name + "_" + level->light);
      want(std::string(Paths::LevelEndGround) + location->ground_name);
      if (level->isShop != 1) want(std::string(Paths::LevelEndTransport) + location->transport, "Transport");
    }
  }
  for (const auto& [path, types] : wanted) {
    if (!eng::Content::Resolve(path, {".json"})) {
      report(path, "template missing");
      continue;
    }
    eng::LogCapture quiet;
    const eng::GameObject* object = eng::Templates::Load(path);
    if (!object) {
      report(path, "template does not load");
      continue;
    }
    for (const std::string& type : types)
      if (!HasComponentOfType(*object, type)) report(path, "no " + type + " component on the root");
  }
  for (const std::string& path : materials)
    if (!eng::Content::Resolve(path, {".mat"})) report(path, "sky material missing");

  int pieces = 0;
  std::error_code ec;
  const fs::path maps = assetsRoot / "Prefabs" / "Maps";
  std::vector<fs::path> files;
  if (fs::is_directory(maps, ec))
    for (const auto& entry : fs::directory_iterator(maps, ec))
      if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    ++pieces;
    eng::LogCapture quiet;
    const eng::GameObject* piece = eng::Templates::Load(std::string(Paths::MapPath) + file.stem().string());
    if (!piece) continue;  // the template pass names what is wrong with it
    for (const std::string& problem : CheckMapPiece(*piece)) report(file.string(), problem);
  }
  out << "levels: " << wanted.size() << " templates named, " << pieces << " map pieces, " << problems << " problems\n";
  return problems;
}

}  // namespace qb
