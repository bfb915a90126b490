/*
 * Checks how a spawner turns the spawn points of a map piece into enemies, hostages, barrels,
 * pop-up targets and money boxes. A test copies a piece template, changes its points or its
 * spawner while nothing has been spawned, then fills it and reads the result from the spawner's
 * cur lists. The enemy count lives in GameMgr and outlasts a single spawner, so tests compare it
 * with a reading taken before the fill.
 */
#include "LevelTestSupport.h"

#include "game/core/app/GameMgr.h"
#include "game/level/SpawnPoint.h"
#include "game/opponents/BloodControl3D.h"
#include "game/opponents/Enemy.h"
#include "game/opponents/EnemyAct.h"
#include "game/opponents/EnemyAttack.h"
#include "game/opponents/PrizeTarget.h"
#include "game/opponents/Supply.h"

#include "engine/render/SpriteRenderer.h"

#include <glm/geometric.hpp>

#include <set>

namespace qb::test {
namespace {

class SpawnMgrTest : public LevelTest {
 protected:
  // A copy of a piece template whose spawner has not been filled yet.
  SpawnMgr* Piece(const std::string& name) {
    eng::GameObject* piece = eng::Instantiate(eng::Templates::Load("Prefabs/Maps/" + name));
    // The spawner sits below the root of the piece, so tests reach the piece itself through
    // parent() or root(). They use the result without a null check, so the template needs a
    // spawner in it.
    return piece->GetComponentInChildren<SpawnMgr>(true);
  }
  // Level and team are set before the three calls because the spawned enemies take health, attack
  // level and weapon from them. The calls run in the order load, prepare, spawn.
  static void Fill(SpawnMgr& spawner, int level = 1, int team = 0) {
    spawner.enemyLevel = level;
    spawner.enemyTeam_id = team;
    spawner.LoadAllResources();
    spawner.InitSpawnData();
    spawner.StartSpawn();
  }
  // Which of the spawner's points (by name) got an object standing on them.
  static std::vector<std::string> PointsUsed(const SpawnMgr& spawner, const std::vector<eng::Ref<eng::GameObject>>& made,
                                             const std::vector<eng::Ref<SpawnPoint>>& points) {
    std::vector<std::string> used;
    // Matches by position alone. Names come out in the order of the objects, an object on no point
    // adds nothing, and one on two coinciding points would add both names.
    for (const auto& object : made)
      for (const auto& point : points)
        if (glm::distance(point->transform()->position(), object->transform()->position()) < 1e-4f)
          used.push_back(point->gameObject()->name());
    (void)spawner;
    return used;
  }
  int EnemyCount() { return GameMgr::Instance()->enemyCount; }
};

TEST_F(SpawnMgrTest, NormalSpawningFillsEveryPointInOrder) {
  SpawnMgr* spawner = Piece("Piece");
  const int before = EnemyCount();
  eng::LogCapture log;
  Fill(*spawner, 2);
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 0);
  ASSERT_EQ(spawner->curEnemy.size(), 2u);
  EXPECT_EQ(EnemyCount() - before, 2) << "only enemies count";
  EXPECT_EQ(spawner->curHostage.size(), 1u);
  EXPECT_EQ(spawner->curExpolder.size(), 1u);
  EXPECT_EQ(spawner->curPrizeTargets.size(), 1u);
  EXPECT_EQ(spawner->curSupplies.size(), 1u);

  // Enemies, hostages, barrels and targets stand at the scene root, turned to the point.
  const SpawnPoint& standing = *spawner->spArray[0];
  eng::GameObject* enemy = spawner->curEnemy[0].get();
  EXPECT_EQ(enemy->transform()->parent(), nullptr);
  EXPECT_NEAR(glm::distance(enemy->transform()->position(), standing.transform()->position()), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::dot(enemy->transform()->forward(), standing.transform()->forward()), 1.0f, 1e-4f);
  EXPECT_EQ(spawner->curHostage[0]->transform()->parent(), nullptr);

  // The health bar: a hidden child at (1.5, 0, 0) with its sprite handed to the controller.
  const Enemy* e = enemy->GetComponent<Enemy>();
  ASSERT_TRUE(e->bloodHud);
  EXPECT_FALSE(e->bloodHud->activeSelf());
  EXPECT_EQ(e->bloodHud->transform()->parent(), enemy->transform());
  EXPECT_EQ(e->bloodHud->transform()->localPosition(), glm::vec3(1.5f, 0, 0));
  ASSERT_TRUE(e->bloodControl);
  // The bar is inactive, so the search has to include inactive objects to find its sprite.
  EXPECT_EQ(e->bloodControl->spriteRenderer.get(), e->bloodHud->GetComponentInChildren<eng::SpriteRenderer>(true));
  EXPECT_FLOAT_EQ(e->enemyHealth, 70.0f) << "enemy level 2";
  EXPECT_EQ(enemy->GetComponent<EnemyAttack>()->enemylevel, 2);
  EXPECT_EQ(enemy->GetComponent<EnemyAttack>()->weaponID, 3);

  // The pop-up target wakes at its trigger point; the money box sits under its point with its reward.
  const PopTarget* pop = spawner->curPrizeTargets[0]->GetComponent<PopTarget>();
  ASSERT_NE(pop, nullptr);
  // spArray runs over points of all kinds while each cur list holds one kind. Two enemies, a
  // hostage and a barrel come first, so target 0 belongs to point 4 and box 0 to point 5.
  const SpawnPoint& popPoint = *spawner->spArray[4];
  EXPECT_NEAR(glm::distance(pop->actionPos, popPoint.actionPoint->position()), 0.0f, 1e-4f);
  const SpawnPoint& boxPoint = *spawner->spArray[5];
  eng::GameObject* box = spawner->curSupplies[0].get();
  // Unlike the enemies and hostages above, a box becomes a child of its point and so moves with
  // it.
  EXPECT_EQ(box->transform()->parent(), boxPoint.transform());
  EXPECT_NEAR(glm::distance(box->transform()->position(), boxPoint.transform()->position()), 0.0f, 1e-4f);
  const MoneyBox* money = box->GetComponent<MoneyBox>();
  ASSERT_NE(money, nullptr);
  EXPECT_EQ(money->goldReward, 30);
  EXPECT_EQ(money->diamondReward, 2);
  EXPECT_EQ(money->moveType, BoxMoveType::REST);
}

TEST_F(SpawnMgrTest, EnemiesGetTheirPointsBehaviourRecord) {
  SpawnMgr* spawner = Piece("Piece");
  Fill(*spawner);
  // "Standing" has no behaviour: it keeps facing the player and still gets its driver.
  eng::GameObject* standing = spawner->curEnemy[0].get();
  EXPECT_TRUE(standing->GetComponent<EnemyAttack>()->look);
  ASSERT_NE(standing->GetComponent<EnemyAct>(), nullptr);
  EXPECT_EQ(standing->GetComponent<EnemyAct>()->actData->actType, EnemyActType::None);

  // "Crouching" rises at its action point: a copy of the point's record that names the piece's own point.
  eng::GameObject* crouching = spawner->curEnemy[1].get();
  const EnemyAct* act = crouching->GetComponent<EnemyAct>();
  ASSERT_NE(act, nullptr);
  ASSERT_TRUE(act->actData);
  EXPECT_EQ(act->actData->actType, EnemyActType::SquatDown);
  EXPECT_FLOAT_EQ(act->actData->loopTime, 2.0f);
  // The path is looked up in this copy of the piece, so a reference still naming the template's P1
  // would fail.
  EXPECT_EQ(act->actData->actionPoint.get(), spawner->transform()->parent()->Find("Path/P1"));
  // The cast takes the address of the base part, so both pointers have the same type; being
  // unequal, they show that the enemy has its own record.
  EXPECT_NE(act->actData.get(), static_cast<const EnemyActionData*>(&spawner->spArray[1]->dataSquatDown));
  EXPECT_EQ(act->self.get(), crouching->GetComponent<Enemy>());
  EXPECT_FALSE(crouching->GetComponent<EnemyAttack>()->look);
}

TEST_F(SpawnMgrTest, ABehaviourWithoutItsActionPointIsLoggedAndDropped) {
  SpawnMgr* spawner = Piece("Piece");
  SpawnPoint& crouching = *spawner->GetComponentsInChildren<SpawnPoint>(true)[1];
  crouching.dataSquatDown.actionPoint.reset();
  SpawnPoint& standing = *spawner->GetComponentsInChildren<SpawnPoint>(true)[0];
  // A grenade needs an action point too, so Standing, which otherwise gets a driver without having
  // a behaviour, now takes the same path as Crouching.
  standing.dataNormal.grenade = true;
  eng::LogCapture log;
  Fill(*spawner);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "Crouching没有配置行动点"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "Standing没有配置行动点"));
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 0);
  // An enemy that loses its behaviour gets no driver at all and falls back to facing the player.
  for (const auto& enemy : spawner->curEnemy) {
    EXPECT_EQ(enemy->GetComponent<EnemyAct>(), nullptr);
    EXPECT_TRUE(enemy->GetComponent<EnemyAttack>()->look);
  }
}

TEST_F(SpawnMgrTest, ThePointPicksTheRecordByItsActionType) {
  SpawnPoint point;
  const std::vector<std::pair<EnemyActType, const EnemyActionData*>> cases = {
      {EnemyActType::None, &point.dataNormal},       {EnemyActType::SquatDown, &point.dataSquatDown},
      {EnemyActType::HeadOut, &point.dataHeadOut},   {EnemyActType::Patrol, &point.dataPatrol},
      {EnemyActType::Swim, &point.dataRollOut},      {EnemyActType::RollOut, &point.dataRollOut},
      {static_cast<EnemyActType>(9), nullptr},
  };
  // Records are compared by address, which tells the chosen member even between records with equal
  // contents. Swim shares the record of RollOut, and a type without a record, such as 9, gives
  // null.
  for (const auto& [type, record] : cases) {
    point.actType = type;
    EXPECT_EQ(point.GetEnemyActData(), record) << static_cast<int>(type);
  }
}

TEST_F(SpawnMgrTest, RandomSpawningPlacesDistinctPointsOfEachKind) {
  struct Case {
    int enemyCount;
    std::size_t placed;
    bool allInOrder;
  };
  // The piece has five enemy points, E0 to E4. A count of 3 draws three of them at random, 5 takes
  // all in order, 8 is cut down to the five there are, and 0 places none.
  for (const Case& c : {Case{3, 3, false}, Case{5, 5, true}, Case{8, 5, true}, Case{0, 0, true}}) {
    SCOPED_TRACE(c.enemyCount);
    for (int round = 0; round < 10; ++round) {
      SpawnMgr* spawner = Piece("Random");
      spawner->enemyCount = c.enemyCount;
      const int before = EnemyCount();
      Fill(*spawner);
      const auto used = PointsUsed(*spawner, spawner->curEnemy, spawner->enemyPoints);
      ASSERT_EQ(used.size(), c.placed);
      EXPECT_EQ(std::set<std::string>(used.begin(), used.end()).size(), c.placed) << "no point twice";
      if (c.allInOrder) {
        for (std::size_t i = 0; i < used.size(); ++i) EXPECT_EQ(used[i], "E" + std::to_string(i));
      }
      EXPECT_EQ(EnemyCount() - before, static_cast<int>(c.placed));
      // Hostages and barrels by their own counts; never targets or boxes.
      EXPECT_EQ(spawner->curHostage.size(), 1u);
      EXPECT_EQ(spawner->curExpolder.size(), 1u);
      EXPECT_TRUE(spawner->curPrizeTargets.empty());
      EXPECT_TRUE(spawner->curSupplies.empty());
      // The piece does have a target point, so the empty target list above means that random
      // spawning passed it over.
      EXPECT_TRUE(spawner->prizesTargetPoints.size() == 1u);
      eng::Destroy(spawner->transform()->root()->gameObject());
    }
  }
}

TEST_F(SpawnMgrTest, AGunGroupOfOneAlwaysArmsWithItAndOfTwoWithEither) {
  std::map<int, int> weapons;
  for (int round = 0; round < 100; ++round) {
    SpawnMgr* spawner = Piece("Random");
    spawner->enemyCount = 5;
    Fill(*spawner, 1, 1);
    for (const auto& enemy : spawner->curEnemy) ++weapons[enemy->GetComponent<EnemyAttack>()->weaponID];
    eng::Destroy(spawner->transform()->root()->gameObject());
  }
  // Comes before the lookups because operator[] would add a missing weapon with a count of 0. The
  // 500 draws, 100 rounds of five enemies, should fall near 250 each if both weapons are equally
  // likely, so a bound of 200 leaves room for chance.
  ASSERT_EQ(weapons.size(), 2u);
  EXPECT_GT(weapons[3], 200);
  EXPECT_GT(weapons[7], 200);

  SpawnMgr* single = Piece("Random");
  single->enemyCount = 5;
  Fill(*single, 1, 0);
  for (const auto& enemy : single->curEnemy) EXPECT_EQ(enemy->GetComponent<EnemyAttack>()->weaponID, 3);
}

TEST_F(SpawnMgrTest, DeadEnemiesLeaveTheListAndTheSpawnerTakesItsObjectsWithIt) {
  SpawnMgr* spawner = Piece("Piece");
  Fill(*spawner);
  ASSERT_EQ(spawner->curEnemy.size(), 2u);
  // Sets the flag directly, without a hit; the spawner drops the enemy from its list when the next
  // frame runs.
  spawner->curEnemy[0]->GetComponent<Enemy>()->enemyAlive = false;
  RunFrames(1);
  ASSERT_EQ(spawner->curEnemy.size(), 1u);
  // Index 0 is now the survivor, which was second before. The handles turn false once their object
  // is destroyed, where a raw pointer would dangle.
  eng::Ref<eng::GameObject> enemy = spawner->curEnemy[0];
  eng::Ref<eng::GameObject> hostage = spawner->curHostage[0];
  eng::Ref<eng::GameObject> target = spawner->curPrizeTargets[0];
  // These three stand at the scene root and not below the piece, so destroying the piece reaches
  // them only through the spawner's own cleanup.
  eng::Destroy(spawner->transform()->root()->gameObject());
  EXPECT_FALSE(enemy);
  EXPECT_FALSE(hostage);
  EXPECT_FALSE(target);
}

// Mend: a point whose enemy template is missing raised the level's enemy
// count all the same, so the count could never come back to zero.
TEST_F(SpawnMgrTest, OnlyEnemiesThatStandRaiseTheLevelsEnemyCount) {
  Struct_Enemy::Clear();
  // Replaces the enemy table by one row whose template does not exist, so both enemy points come
  // up empty.
  ParseTableText<Struct_Enemy>("0#NoSuchSoldier#1#0#1#\n");
  SpawnMgr* spawner = Piece("Piece");
  const int before = EnemyCount();
  eng::LogCapture quiet;
  Fill(*spawner);
  EXPECT_TRUE(spawner->curEnemy.empty());
  EXPECT_EQ(EnemyCount(), before);
  EXPECT_EQ(spawner->curHostage.size(), 1u) << "the rest of the piece is still filled";
}

TEST_F(SpawnMgrTest, MapDebugPlacesEnemiesWithoutTheirEnemyComponent) {
  SpawnMgr* spawner = Piece("Piece");
  // Set before the fill; the enemies keep their component, but it is switched off.
  spawner->MapDebug = true;
  Fill(*spawner);
  for (const auto& enemy : spawner->curEnemy) EXPECT_FALSE(enemy->GetComponent<Enemy>()->enabled());
}

}  // namespace
}  // namespace qb::test
