/*
 * Loads the level scene for each boss level and checks that the fight can be played: no unexpected
 * errors, a boss with its parts in place and a stop that counts each opponent. The fixture
 * prepares tables, a temporary profile and the level number, and the test body then branches on
 * the kind of boss. Two kinds share the walking checks in ExpectWalkingBoss; the third is checked
 * as groups of gunners who must be visible from the stop.
 */
#include "LevelTestSupport.h"
#include "game/config/TableLoader.h"
#include "game/config/Tables.h"
#include "game/core/app/Components.h"
#include "game/core/app/GameMgr.h"
#include "game/core/events/SceneName.h"
#include "game/kits/AutoMoveComponent.h"
#include "game/level/MapMgr.h"
#include "game/level/PathPoint.h"
#include "game/level/PathWay.h"
#include "game/level/SpawnMgr.h"
#include "game/opponents/BloodControl3D.h"
#include "game/opponents/Boss1.h"
#include "game/opponents/Boss2.h"
#include "game/opponents/Boss3.h"
#include "game/opponents/BossDog.h"
#include "game/profile/PlayerData.h"

#include "engine/assets/Resources.h"
#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/SpriteRenderer.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>

namespace qb::test {
namespace {

// The boss a boss level's piece carries, with what its fight needs: the bar
// it shows, the waypoints it walks, and for the dog boss the dog points.
struct BossCase {
  int level;
  // Picks the branch of the test; a value other than "Boss1" or "Boss2" is handled as the fight
  // against gunner groups.
  const char* kind;
};

class BossLevels : public ::testing::TestWithParam<BossCase> {
 protected:
  void SetUp() override {
    assets = std::string(QB_SOURCE_DIR) + "/assets";
    RegisterAllComponents();
    std::string pattern = (std::filesystem::temp_directory_path() / "qb-bosses-XXXXXX").string();
    // mkdtemp writes the final name into the pattern itself, so the folder is taken from it only
    // afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    ASSERT_TRUE(LoadTablesFromFolder(assets / "CSV_US").Ok());
    StartShippedProfile(assets, folder, GetParam().level);
  }
  void TearDown() override {
    // Profile and tables are global, so they are cleared here to keep one level's state out of the
    // next.
    PlayerData::Instance() = PlayerData();
    ClearAllTables();
    std::filesystem::remove_all(folder);
  }

  // The boss piece's one fight stop.
  static const PathPoint* FightStop() {
    // Inactive objects are searched too. The result is null when there is no path or when none of
    // its points is marked ON.
    const PathWay* way = eng::FindObjectOfType<PathWay>(true);
    if (!way) return nullptr;
    for (const auto& point : way->pathWayArray)
      if (point && point->scaleType == TimeScaleType::ON) return point.get();
    return nullptr;
  }

  eng::Engine engine;
  std::filesystem::path assets;
  std::filesystem::path folder;
};

// A walking boss (grenade or dog boss): its bar is up and full, it walks
// off its start point along its waypoints, and the stop waits for it as
// well as for its escorts.
void ExpectWalkingBoss(eng::Engine& engine, Enemy* boss, Palvo::AutoMoveComponent* mover, const PathPoint* stop,
                       int escorts) {
  // A failed assertion here leaves only this helper, and the calling test carries on.
  ASSERT_NE(boss, nullptr);
  ASSERT_NE(mover, nullptr);
  ASSERT_FALSE(mover->pointList.empty());
  for (const auto& point : mover->pointList) EXPECT_TRUE(point) << "a waypoint reference is unresolved";
  ASSERT_TRUE(boss->bloodHud);
  EXPECT_TRUE(boss->bloodHud->activeSelf());
  const BloodControl3D* bar = boss->GetComponent<BloodControl3D>();
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->spriteRenderer) << "the bar has its fill";
  EXPECT_GT(boss->enemyHealth, 100.0f) << "a boss outlasts an escort";
  // The position is noted before 240 frames pass; the boss must end more than one unit away, so a
  // slight shift does not count as walking.
  const glm::vec3 start = boss->transform()->position();
  engine.RunFrames(240);
  EXPECT_GT(glm::distance(boss->transform()->position(), start), 1.0f) << "the boss walks its waypoints";
  ASSERT_NE(stop, nullptr);
  // The boss is counted on top of its escorts: with four escorts the stop waits for five.
  EXPECT_EQ(stop->enemyCount, escorts + 1);
}

TEST_P(BossLevels, TheBossStandsInItsFightReady) {
  // Capturing starts before the load, so errors raised while the scene is built are included.
  eng::LogCapture log;
  ASSERT_TRUE(eng::SceneManager::LoadScene(SceneName::s_GameScene));
  engine.RunFrames(30);
  // Errors that mention a missing track URL are let through; any other one fails the test with its
  // own text.
  for (const auto& line : log.Lines())
    if (line.level == eng::LogLevel::Error && line.text.find("No Track Url") == std::string::npos)
      ADD_FAILURE() << line.text;
  const MapMgr* map = eng::FindObjectOfType<MapMgr>(true);
  ASSERT_NE(map, nullptr);
  // This count leaves the boss out, which is why the stop's expected total adds it separately.
  const int escorts = map->spawnedEnemies;
  ASSERT_GT(escorts, 0);
  const std::string kind = GetParam().kind;
  if (kind == "Boss1") {
    Boss1* boss = eng::FindObjectOfType<Boss1>(true);
    ASSERT_NE(boss, nullptr);
    EXPECT_TRUE(boss->grenade) << "the grenade boss has grenades to throw";
    ExpectWalkingBoss(engine, boss, boss->autoMoveComponent.get(), FightStop(), escorts);
  } else if (kind == "Boss2") {
    Boss2* boss = eng::FindObjectOfType<Boss2>(true);
    ASSERT_NE(boss, nullptr);
    ASSERT_EQ(boss->dogPoints.size(), 2u);
    // The dog is read from its prefab, because only its running distance is needed and none has to
    // be spawned.
    const eng::GameObject* dog = eng::Resources::Load<eng::GameObject>("Prefabs/Enemy/bossDog");
    ASSERT_NE(dog, nullptr);
    const BossDog* bossDog = dog->GetComponent<BossDog>();
    ASSERT_NE(bossDog, nullptr);
    const glm::vec3 fight = FightStop()->transform()->position();
    // Both points are measured against the stop: a dog placed further off than its running
    // distance would not set out for the soldier.
    for (const auto& point : boss->dogPoints) {
      ASSERT_TRUE(point);
      EXPECT_LE(glm::distance(point->position(), fight), bossDog->runDistance) << "a dog runs at the soldier from there";
    }
    ExpectWalkingBoss(engine, boss, boss->autoMoveComponent.get(), FightStop(), escorts);
  } else {
    const Boss3WinCheck* check = eng::FindObjectOfType<Boss3WinCheck>(true);
    ASSERT_NE(check, nullptr);
    ASSERT_EQ(check->boss3SingleDieChecks.size(), 3u);
    int units = 0;
    for (const auto& group : check->boss3SingleDieChecks) {
      ASSERT_TRUE(group);
      // Two gunners and the machine they man: cleared once only the machine is left.
      EXPECT_EQ(group->transform()->childCount(), 3);
      // Only the gunners carry Boss3, so three groups of two give six and the machines are not
      // counted.
      units += static_cast<int>(group->GetComponentsInChildren<Boss3>(true).size());
    }
    EXPECT_EQ(units, 6);
    ASSERT_NE(FightStop(), nullptr);
    // Each gunner counts singly towards the stop, in addition to the escorts.
    EXPECT_EQ(FightStop()->enemyCount, escorts + units);
    // Every gunner in the stop's picture and in plain sight of its eye: a
    // gunner off screen or behind cover cannot be shot, and the post is
    // never cleared.
    const eng::Transform* stop = FightStop()->transform();
    const glm::vec3 eye = stop->position() + glm::vec3(0, 1.6f, 0);
    // Height is removed from both directions, so the angle below measures only how far to the side
    // a gunner stands.
    const glm::vec3 view = glm::normalize(glm::vec3(stop->forward().x, 0, stop->forward().z));
    for (const Boss3* gunner : eng::FindObjectsOfType<Boss3>(true)) {
      SCOPED_TRACE(gunner->gameObject()->name());
      ASSERT_TRUE(gunner->enemyHead);
      const glm::vec3 head = gunner->enemyHead->position();
      const glm::vec3 flat = glm::normalize(glm::vec3(head.x - eye.x, 0, head.z - eye.z));
      // The limit applies to either side. A gunner 10 ahead and 8 across is at about 39 degrees
      // and passes; 10 ahead and 10 across is 45 and fails.
      EXPECT_LT(glm::degrees(std::acos(glm::dot(flat, view))), 40.0f) << "the gunner is out of the stop's picture";
      eng::RaycastHit hit;
      const glm::vec3 to = head - eye;
      // The ray runs one unit past the head, so a collider lying slightly behind that point is
      // still reached.
      ASSERT_TRUE(eng::Physics::Raycast(eye, glm::normalize(to), hit, glm::length(to) + 1.0f));
      ASSERT_TRUE(hit.collider);
      // The first thing hit must belong to the gunner's own hierarchy; anything else stands in the
      // line of fire.
      EXPECT_TRUE(hit.collider->transform()->IsChildOf(gunner->transform()))
          << "cover between the stop and the gunner: " << hit.collider->gameObject()->name();
    }
  }
}

// Levels 40 and 50 bring back the first two kinds, but each is a level of its own with its own
// layout to check. Naming the cases by level shows at once which one failed.
INSTANTIATE_TEST_SUITE_P(Shipped, BossLevels,
                         ::testing::Values(BossCase{10, "Boss1"}, BossCase{20, "Boss2"}, BossCase{30, "Boss3"},
                                           BossCase{40, "Boss1"}, BossCase{50, "Boss2"}),
                         [](const auto& info) { return "level" + std::to_string(info.param.level); });

}  // namespace
}  // namespace qb::test
