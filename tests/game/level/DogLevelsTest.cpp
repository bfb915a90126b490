#include "game/core/app/Components.h"
#include "game/core/app/GameMgr.h"
#include "game/core/app/GameRunner.h"
#include "game/core/events/NotificationArgs.h"
#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"
#include "game/level/MapMgr.h"
#include "game/level/MapRoot.h"
#include "game/level/PathPoint.h"
#include "game/level/PathWay.h"
#include "game/level/SpawnMgr.h"
#include "game/opponents/Dog.h"
#include "game/player/PlayerAttack.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerStatusInfo.h"

#include "engine/assets/Resources.h"
#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"

#include "tests/support/AimFinger.h"
#include "tests/support/HeadlessRun.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace qb {
namespace {

// Level 24 opens on the night base piece whose one stop keeps an attack dog
// waiting in the open beyond the stop's three enemies.
constexpr int kDogLevel = 24;
// Frames after the dog is done (bitten or shot) for the stop to count it.
constexpr int kSettleFrames = 30;

PlayerController* Soldier() { return GameMgr::HasInstance() ? GameMgr::Instance()->player.get() : nullptr; }

// The dog of the piece the soldier starts in.
Dog* FirstPieceDog() {
  const MapMgr* map = MapMgr::HasInstance() ? MapMgr::Instance() : nullptr;
  if (!map || map->MapList.empty() || !map->MapList.front()) return nullptr;
  for (Dog* dog : eng::FindObjectsOfType<Dog>(true))
    if (dog->gameObject()->GetComponentInParent<MapRoot>() == map->MapList.front().get()) return dog;
  return nullptr;
}

// What one run of the dog's stop shows.
struct DogFight {
  bool found = false;
  bool movedBeforeTheStop = false;
  bool chargedAtTheStop = false;
  float startDistance = 0;   // from the soldier, on his arrival at the stop
  float closest = std::numeric_limits<float>::max();
  int quota = -1;            // the stop's kills to make, on arrival
  int pieceEnemies = -1;     // the enemies the first piece's spawner placed
  int leftAfter = -1;        // the stop's kills still to make once the dog is done
  int levelEnemiesAtStop = -1, levelEnemiesAfter = -1;
  int bites = 0, dogDeaths = 0;
  bool dogGone = false, dogAlive = true;
  std::vector<std::string> errors;
};

// Plays level 24 to its first stop and on until its dog is done. The
// soldier wears a flak jacket that never wears out, so the stop's enemies
// cannot end the run before the dog does (it absorbs the bite too). With
// `shoot`, a finger aims at the dog through the game's own aim and fires.
DogFight PlayTheDogStop(bool shoot, const std::string& name) {
  DogFight fight;
  ProgramOptions o = test::HeadlessRunOptions(60 * 60, kDogLevel, name);
  NotificationMgr& bus = NotificationMgr::Instance();
  eng::Ref<eng::Transform> dogBody;
  bus.RegisterNotification(Notifications::EnemyDead, NotificationDelegate(&fight, "dog", [&](NotificationArgs* a) {
                             // The bite posts an empty record; a death names the body.
                             if (!a || a->ParamCount() == 0)
                               ++fight.bites;
                             else if (dogBody && a->Param<eng::Transform*>(0) == dogBody.get())
                               ++fight.dogDeaths;
                           }));
  {
    GameRunner runner(o);
    eng::Ref<Dog> dog;
    std::optional<glm::vec3> dogStart;
    bool atStop = false;
    int doneAt = -1;
    test::AimFinger finger(*runner.scriptedInput(), [&]() -> std::optional<glm::vec3> {
      if (!dog || !dog->enemyAlive) return std::nullopt;
      return dog->transform()->position() + glm::vec3(0, 0.5f, 0);
    });
    runner.SetFrameHook([&](int frame) {
      PlayerController* soldier = Soldier();
      if (!soldier || !soldier->my_StatusInfo || !soldier->my_Attack) return;
      soldier->my_StatusInfo->armorNum = 1000;
      if (!dogStart) {
        if (Dog* found = FirstPieceDog()) {
          dog = found;
          dogBody = found->transform();
          dogStart = found->transform()->position();
          fight.found = true;
        }
        return;
      }
      PlayerAttack* attack = soldier->my_Attack.get();
      const glm::vec3 feet = soldier->transform()->position();
      if (!atStop && attack->checkEnemy) {
        atStop = true;
        fight.quota = attack->enemyCount;
        const MapMgr* map = MapMgr::Instance();
        fight.pieceEnemies = static_cast<int>(map->MapList.front()->spawnMgr->curEnemy.size());
        fight.levelEnemiesAtStop = GameMgr::Instance()->enemyCount;
        if (dog) fight.startDistance = glm::distance(dog->transform()->position(), feet);
      }
      if (dog && !atStop && glm::distance(dog->transform()->position(), *dogStart) > 0.01f)
        fight.movedBeforeTheStop = true;
      if (dog && atStop && dog->enemyAlive) {
        fight.chargedAtTheStop = fight.chargedAtTheStop || dog->isAttack;
        fight.closest = std::min(fight.closest, glm::distance(dog->transform()->position(), feet));
      }
      if (shoot) finger.Step();
      if (doneAt < 0 && atStop && (!dog || !dog->enemyAlive)) doneAt = frame;
      if (doneAt >= 0 && frame - doneAt >= kSettleFrames) {
        fight.leftAfter = attack->enemyCount;
        fight.levelEnemiesAfter = GameMgr::Instance()->enemyCount;
        fight.dogGone = !dog;
        fight.dogAlive = dog && dog->enemyAlive;
        runner.Stop();
      }
    });
    eng::LogCapture log;
    runner.Run();
    for (const eng::LogLine& line : log.Lines())
      if (line.level == eng::LogLevel::Error && line.text.find("No Track Url") == std::string::npos)
        fight.errors.push_back(line.text);
  }
  bus.UnRegisterNotification(NotificationDelegate(&fight, "dog", {}));
  std::filesystem::remove_all(o.dataDir);
  return fight;
}

// The level builds and plays without an error; its dog waits until the
// soldier stands on its stop, then charges over open ground from a fair way
// off and, left alone, bites: the dog leaves the level and the stop counts
// one opponent less.
TEST(DogLevels, LeftAloneTheDogChargesWhenTheSoldierReachesItsStopAndBites) {
  const DogFight fight = PlayTheDogStop(false, "dog-bites");
  ASSERT_TRUE(fight.found) << "level " << kDogLevel << " opens on a piece with a dog";
  for (const std::string& error : fight.errors) ADD_FAILURE() << error;
  EXPECT_FALSE(fight.movedBeforeTheStop);
  EXPECT_TRUE(fight.chargedAtTheStop);
  EXPECT_GT(fight.startDistance, 20.0f) << "the dog starts far enough off to be shot";
  EXPECT_LE(fight.closest, DogCharge::kBiteReach);
  EXPECT_EQ(fight.bites, 1);
  EXPECT_EQ(fight.dogDeaths, 0);
  EXPECT_TRUE(fight.dogGone);
  // The stop waits for its enemies and its dog.
  EXPECT_EQ(fight.quota, fight.pieceEnemies + 1);
  EXPECT_EQ(fight.leftAfter, fight.quota - 1);
}

// Shot while it charges, the dog dies short of the soldier: its death counts
// for the stop, never for the level's enemy count.
TEST(DogLevels, ShotAsItChargesTheDogDiesBeforeItBitesAndCountsForTheStop) {
  const DogFight fight = PlayTheDogStop(true, "dog-shot");
  ASSERT_TRUE(fight.found);
  for (const std::string& error : fight.errors) ADD_FAILURE() << error;
  EXPECT_TRUE(fight.chargedAtTheStop);
  EXPECT_EQ(fight.dogDeaths, 1);
  EXPECT_EQ(fight.bites, 0);
  EXPECT_FALSE(fight.dogAlive);
  EXPECT_GT(fight.closest, DogCharge::kBiteReach);
  EXPECT_EQ(fight.quota, fight.pieceEnemies + 1);
  EXPECT_EQ(fight.leftAfter, fight.quota - 1);
  EXPECT_EQ(fight.levelEnemiesAfter, fight.levelEnemiesAtStop);
}

// Whether the segment a-b passes through a solid box of a piece (slab test
// in the box's own space).
bool SegmentHitsBox(const eng::BoxCollider& box, const glm::vec3& a, const glm::vec3& b) {
  const glm::vec3 half = box.size() * 0.5f;
  const glm::vec3 p = box.transform()->InverseTransformPoint(a) - box.center();
  const glm::vec3 d = box.transform()->InverseTransformPoint(b) - box.center() - p;
  float enter = 0.0f, leave = 1.0f;
  for (int axis = 0; axis < 3; ++axis) {
    if (std::abs(d[axis]) < 1e-6f) {
      if (std::abs(p[axis]) > half[axis]) return false;
      continue;
    }
    float t0 = (-half[axis] - p[axis]) / d[axis];
    float t1 = (half[axis] - p[axis]) / d[axis];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  return true;
}

// Every dog of the shipped pieces waits for a fight stop of its own piece,
// in the soldier's view from it (his view spans about 42 degrees either side
// of the stop's facing), beyond its run distance so it is seen walking
// before it runs, and with open ground to him: no cover on its lane at its
// height, and nothing between his eye and it as it comes. A dog whose lane
// crosses cover runs through it.
TEST(DogLevels, EveryShippedDogWaitsInTheOpenInViewOfItsStop) {
  const std::filesystem::path assets = std::filesystem::path(QB_SOURCE_DIR) / "assets";
  eng::Engine engine;
  RegisterAllComponents();
  eng::Content::SetRoot(assets.string());
  eng::Templates::ClearCache();
  eng::Resources::UnloadAll();
  int dogs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(assets / "Prefabs" / "Maps")) {
    if (entry.path().extension() != ".json") continue;
    const std::string name = entry.path().stem().string();
    const eng::GameObject* piece = eng::Templates::Load("Prefabs/Maps/" + name);
    ASSERT_NE(piece, nullptr) << name;
    const PathWay* way = piece->GetComponentInChildren<PathWay>(true);
    std::vector<const eng::BoxCollider*> solids;
    for (const eng::BoxCollider* box : piece->GetComponentsInChildren<eng::BoxCollider>(true))
      if (!box->isTrigger() && !box->gameObject()->GetComponentInParent<Dog>()) solids.push_back(box);
    auto blocked = [&](const glm::vec3& a, const glm::vec3& b) {
      return std::any_of(solids.begin(), solids.end(), [&](const eng::BoxCollider* box) { return SegmentHitsBox(*box, a, b); });
    };
    for (const Dog* dog : piece->GetComponentsInChildren<Dog>(true)) {
      ++dogs;
      SCOPED_TRACE(name + " " + dog->gameObject()->name());
      const PathPoint* stop = nullptr;
      for (const auto& point : way->pathWayArray)
        if (point && point->transform() == dog->actionPoint.get()) stop = point.get();
      ASSERT_NE(stop, nullptr) << "its action point is a point of the piece's path";
      EXPECT_EQ(stop->scaleType, TimeScaleType::ON) << "it waits for a fight stop";
      const glm::vec3 feet = stop->transform()->position();
      const glm::vec3 at = dog->transform()->position();
      const glm::vec3 towards = glm::vec3(at.x - feet.x, 0, at.z - feet.z);
      const float distance = glm::length(towards);
      EXPECT_GT(distance, dog->runDistance);
      const glm::vec3 facing = stop->transform()->forward();
      const float off = glm::degrees(std::acos(glm::dot(glm::normalize(glm::vec3(facing.x, 0, facing.z)), towards / distance)));
      EXPECT_LE(off, 40.0f) << "degrees off the stop's facing";
      const glm::vec3 eye = feet + glm::vec3(0, 1.6f, 0);
      const glm::vec3 lane = -towards / distance;
      for (float run = 0; run <= distance - DogCharge::kBiteReach; run += 1.0f) {
        const glm::vec3 ground = at + lane * run;
        for (float height : {0.3f, 0.85f})
          EXPECT_FALSE(blocked(ground + glm::vec3(0, height, 0), ground + lane + glm::vec3(0, height, 0)))
              << "cover on its lane " << run << " from where it waits";
        EXPECT_FALSE(blocked(eye, ground + glm::vec3(0, 0.6f, 0))) << "hidden from the stop " << run << " on";
      }
    }
  }
  EXPECT_GT(dogs, 0) << "the pieces keep attack dogs";
}

}  // namespace
}  // namespace qb
