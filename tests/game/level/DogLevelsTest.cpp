#include "game/core/app/GameMgr.h"
#include "game/core/app/GameRunner.h"
#include "game/core/events/NotificationArgs.h"
#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"
#include "game/level/MapMgr.h"
#include "game/level/MapRoot.h"
#include "game/level/SpawnMgr.h"
#include "game/opponents/Dog.h"
#include "game/player/PlayerAttack.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerStatusInfo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include "tests/support/AimFinger.h"
#include "tests/support/HeadlessRun.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace qb
