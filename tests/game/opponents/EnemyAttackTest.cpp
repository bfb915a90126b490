/*
 * Fires enemy bullets, grenades and a cut-scene bullet in a running game and checks when they
 * leave, what they aim at, what they do to the soldier and how they are cleared away. A test sets
 * the level row, makes an enemy and steps the game; Step runs a frame, lets the enemy look for the
 * player and notes new shots by comparing the bullets in flight with those of the frame before.
 * The results come from EnemyStats, the soldier's health and the pools. SetUp clears the counters,
 * fixes the random seed and hooks up a count of grenade ends, which TearDown unhooks again.
 */
#include "game/config/TableLoader.h"
#include "game/config/Tables.h"
#include "game/core/app/GameMgr.h"
#include "game/core/assets/PoolManager.h"
#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"
#include "game/opponents/ActorBullet.h"
#include "game/opponents/ActorEnemy.h"
#include "game/opponents/EnemyAttack.h"
#include "game/opponents/EnemyBullet.h"
#include "game/opponents/EnemyStats.h"
#include "game/opponents/EnemyWeapon.h"
#include "game/opponents/Grenade.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerStatusInfo.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

#include "tests/support/FightStandIns.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace qb {
namespace {

constexpr int kRifle = 1;  // Struct_EnemyWeapons row: attack 4 and 1.4 s at enemy level 0
constexpr float kRifleDamage = 4;
constexpr float kRifleInterval = 1.4f;
constexpr float kAimDelay = 2.6f;  // readyTime of enemy level 0

// The soldier at the origin with his body collider and his four miss
// targets, and one rifleman 20 units in front of him, on the shipped
// templates and tables. The level row (hit rate, Push_a) is the test's.
// The enemy's per-frame look for the player is driven here as Enemy would.
class EnemyAttackTest : public test::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    EnemyStats::Get().Reset();
    // A fixed seed repeats the same rolls on each run, so the bounds on random results below
    // cannot pass one time and fail the next.
    eng::Random::InitState(7);
    SetLevel(100, 0);
    soldier = eng::GameObject::Create("Player");
    status = soldier->AddComponent<PlayerStatusInfo>();
    controller = soldier->AddComponent<PlayerController>();
    // The player is registered before the first frame runs, so whatever looks him up through
    // GameMgr during that frame finds him.
    GameMgr::Instance()->player = controller;
    playerBody = test::AddPlayerBodyAndMissTargets(soldier, controller);
    engine.RunFrame();
    // Set after the first frame, so that start-up work in the components cannot overwrite these
    // values.
    status->playerMaxHp = status->playerCurrentHP = 1000;
    status->armorNum = 0;
    NotificationMgr::Instance().RegisterNotification(
        Notifications::GrenadeDestory, NotificationDelegate(this, "grenade", [this](NotificationArgs*) { ++grenadeEnds; }));
  }
  void TearDown() override {
    // The owner and the name identify the delegate, so an empty callback is enough to remove it.
    // It has to go before the fixture does, because the registered lambda holds this.
    NotificationMgr::Instance().UnRegisterNotification(NotificationDelegate(this, "grenade", {}));
    GameFixture::TearDown();
  }

  static void SetLevel(int hitRate, int pushA) {
    // Clearing first leaves the new row as the only one. The tests call this before MakeEnemy.
    Struct_Level::Clear();
    ParseTableText<Struct_Level>("1#Day#0#0#1#A#0#0#0#0#0#0#0#0#0#0#" + std::to_string(pushA) + "#0#0#0#a#b#c#" +
                                 std::to_string(hitRate) + "#\n");
  }

  // Weapon and level are filled in before the frame that lets the attack build its weapon from
  // them, so GetEnemyWeapon can be used as soon as this returns. An earlier enemy is not removed:
  // a test that makes several destroys the old one first, and the new pointers then replace the
  // stale ones.
  EnemyAttack* MakeEnemy(glm::vec3 at = {0, 0, 20}, int weapon = kRifle, int level = 0) {
    enemyRoot = eng::GameObject::Create("Enemy");
    enemyRoot->transform()->set_position(at);
    enemyRoot->transform()->LookAt({0, 0, 0});
    eng::GameObject* eye = eng::GameObject::Create("Eye", enemyRoot->transform());
    eye->transform()->set_localPosition({0, 1.6f, 0});
    attack = enemyRoot->AddComponent<EnemyAttack>();
    attack->eyeTrs = eye->transform();
    attack->weaponID = weapon;
    attack->enemylevel = level;
    engine.RunFrame();
    return attack;
  }

  // One frame, then the enemy's look for the player, as Enemy does it.
  void Step() {
    engine.RunFrame();
    // A dead soldier is not looked for. Tests without an enemy step through here too, with attack
    // null.
    if (attack && status->playerAlive) attack->CheckPlayer();
    // A bullet flying now that was not a frame ago is a new shot.
    std::set<const EnemyBullet*> now;
    // Pooled copies are told apart by address. A copy that is used again counts as a new shot as
    // long as it was out of flight for at least one frame in between.
    for (const EnemyBullet* shot : Flying()) {
      now.insert(shot);
      if (!flyingBefore.count(shot)) aimedAt.push_back(shot->target ? shot->target->gameObject()->name() : "");
    }
    flyingBefore = std::move(now);
  }
  void StepSeconds(double seconds) {
    // Measured in game time, not frames. The small margin keeps rounding from adding a frame when
    // the end falls exactly on one.
    const double end = eng::Time::time() + seconds;
    while (eng::Time::time() < end - 1e-6) Step();
  }

  std::vector<EnemyBullet*> Flying() const {
    std::vector<EnemyBullet*> out;
    // Without an enemy, a weapon or a pool the list is simply empty. The attack pointer must be
    // null or alive, so a test that destroys the enemy has to reset it before the next Step.
    EnemyWeapon* weapon = attack ? attack->GetEnemyWeapon() : nullptr;
    const GameObjectPool* pool = weapon ? PoolManager::Instance()->GetPool(weapon->bullet.get()) : nullptr;
    if (!pool) return out;
    // The pool's used list may hold empty entries and copies that are not in flight; both are left
    // out.
    for (const auto& used : pool->usedPool)
      if (EnemyBullet* shot = used ? used->GetComponent<EnemyBullet>() : nullptr; shot && shot->Flying())
        out.push_back(shot);
    return out;
  }
  // Copies of the weapon's bullet that exist at all (handed out or ready).
  std::size_t PoolCopies() const {
    // Unlike Flying, this needs a living enemy with a weapon.
    const GameObjectPool* pool = PoolManager::Instance()->GetPool(attack->GetEnemyWeapon()->bullet.get());
    return pool ? pool->usedPool.size() + pool->freePool.size() : 0;
  }

  Grenade* Throw(float flyTime, glm::vec3 from = {0, 1.5f, 15}) {
    eng::GameObject* original = eng::Resources::Load<eng::GameObject>("Prefabs/Enemy/shoulei_01");
    EXPECT_NE(original, nullptr);
    eng::GameObject* made = eng::Instantiate(original, from, glm::quat(1, 0, 0, 0));
    Grenade* grenade = made->GetComponent<Grenade>();
    // The data is set up before the throw, which gives the flight time in seconds.
    grenade->InitGrenadeData();
    grenade->ThrowToPlayer(flyTime);
    return grenade;
  }

  eng::GameObject* soldier = nullptr;
  eng::GameObject* playerBody = nullptr;
  PlayerStatusInfo* status = nullptr;
  PlayerController* controller = nullptr;
  eng::GameObject* enemyRoot = nullptr;
  EnemyAttack* attack = nullptr;
  std::set<const EnemyBullet*> flyingBefore;
  std::vector<std::string> aimedAt;  // per shot, the name of what it flew at
  int grenadeEnds = 0;
};

// The roll of every shot: h gives (h + 1) chances in 100 to aim at the body;
// a level whose Push_a has the digits "17" lets only 5 in 1000 through.
TEST_F(EnemyAttackTest, TheHitRateAndTheRocketLevelDecideWhereShotsAim) {
  struct Case {
    int hitRate, pushA;
    int minHits, maxHits;  // of 20000 rolls
  };
  const Case cases[] = {
      {0, 0, 120, 290},         // 1 %: r = 0 still aims at him
      {50, 0, 9800, 10600},     // 51 %
      {99, 0, 20000, 20000},    // every shot
      {100, 0, 20000, 20000},   // every shot
      {99, 17, 50, 160},        // 0.5 %, whatever the hit rate
      {99, 170, 50, 160},
      {99, 117, 50, 160},
      {99, 71, 20000, 20000},   // "71" is not "17"
  };
  // ChooseTarget is called directly, so no bullets fly. The expected hits are 200 for 1 %, 10200
  // for 51 % and 100 for 0.5 %. The bounds lie about five standard deviations or more away, wide
  // enough for chance and far too narrow for a wrong rate.
  for (const Case& c : cases) {
    SetLevel(c.hitRate, c.pushA);
    if (enemyRoot) eng::DestroyImmediate(enemyRoot);
    MakeEnemy();
    EnemyWeapon* weapon = attack->GetEnemyWeapon();
    ASSERT_NE(weapon, nullptr);
    int hits = 0;
    std::set<eng::Transform*> missesSeen;
    for (int i = 0; i < 20000; ++i) {
      eng::Transform* aim = weapon->ChooseTarget(playerBody->transform());
      if (aim == playerBody->transform()) {
        ++hits;
      } else {
        missesSeen.insert(aim);
      }
    }
    EXPECT_GE(hits, c.minHits) << "hit rate " << c.hitRate << ", Push_a " << c.pushA;
    EXPECT_LE(hits, c.maxHits) << "hit rate " << c.hitRate << ", Push_a " << c.pushA;
    // With every roll on the body there are no misses to look at. Otherwise at least 9400 misses
    // are left, plenty to show all four targets, and a null or foreign target would make the sets
    // differ.
    if (hits < 20000) {
      std::set<eng::Transform*> four;
      for (const auto& miss : controller->randomTargets) four.insert(miss.get());
      EXPECT_EQ(missesSeen, four) << "misses go to each of the four targets and nowhere else";
    }
  }
}

TEST_F(EnemyAttackTest, AtFullHitRateTheFirstShotWaitsForTheAimDelayAndEveryShotHurtsOnPlayerbody) {
  MakeEnemy();
  StepSeconds(kAimDelay - 0.1);
  EXPECT_EQ(EnemyStats::Get().shotsFired, 0) << "no shot within the aim delay";
  StepSeconds(0.2);
  EXPECT_EQ(EnemyStats::Get().shotsFired, 1);
  // Shots leave at about 2.6, 4.0, 5.4 and 6.8 s, and this step ends at about 6.9 s. The extra
  // second below ends before the fifth shot at 8.2 s but gives the fourth its 0.44 s of flight.
  StepSeconds(3 * kRifleInterval);
  EXPECT_EQ(EnemyStats::Get().shotsFired, 4) << "then one shot per fire interval";
  StepSeconds(1.0);  // the last one arrives (20 units at 45 per second)
  ASSERT_EQ(aimedAt.size(), 4u);
  for (const std::string& name : aimedAt) EXPECT_EQ(name, "Playerbody");
  // A shot still in the air has not hurt yet, so it is taken off the number fired.
  EXPECT_EQ(EnemyStats::Get().hitsOnPlayer, EnemyStats::Get().shotsFired - static_cast<int>(Flying().size()));
  EXPECT_FLOAT_EQ(status->playerCurrentHP, 1000 - kRifleDamage * EnemyStats::Get().hitsOnPlayer);
}

TEST_F(EnemyAttackTest, AtZeroHitRateMissesFlyToTheMissTargetsAndOnlyAimedShotsHurt) {
  SetLevel(0, 0);
  MakeEnemy();
  // Some 37 s of firing at 1.4 s a shot give about 27 shots, enough to expect each miss target to
  // come up.
  StepSeconds(40);
  // Firing stops and the wait outlasts a bullet's lifetime of about 3 s, so the counts are final
  // when they are compared.
  attack->allowEnemyFire = false;
  StepSeconds(3.5);
  ASSERT_GE(EnemyStats::Get().shotsFired, 20);
  ASSERT_EQ(static_cast<std::int64_t>(aimedAt.size()), EnemyStats::Get().shotsFired);
  const std::set<std::string> names(aimedAt.begin(), aimedAt.end());
  // Even at hit rate 0 a roll has 1 chance in 100 of aiming at the body, so such shots are counted
  // rather than ruled out. With about 27 shots, more than three of them would be very unlikely.
  const int aimedAtBody = static_cast<int>(std::count(aimedAt.begin(), aimedAt.end(), "Playerbody"));
  EXPECT_EQ(names.size() - (aimedAtBody ? 1 : 0), 4u) << "misses fly at each of the four targets";
  EXPECT_LE(aimedAtBody, 3);
  EXPECT_EQ(EnemyStats::Get().hitsOnPlayer, aimedAtBody) << "a miss never calls PlayerGetHit";
  EXPECT_FLOAT_EQ(status->playerCurrentHP, 1000 - kRifleDamage * aimedAtBody);
  EXPECT_TRUE(Flying().empty()) << "misses that flew past him went back to the pool within their lifetime";
}

TEST_F(EnemyAttackTest, LosingSightForOneFrameRestartsTheWholeAimDelay) {
  MakeEnemy();
  eng::GameObject* wall = eng::GameObject::Create("Wall");
  wall->AddComponent<eng::BoxCollider>()->set_size({4, 4, 0.5f});
  // The wall waits far below the ground line until it is needed. Moved to height 1 it covers
  // heights from -1 to 3, which includes the line from the eye at 1.6 to the soldier.
  wall->transform()->set_position({0, -50, 10});
  StepSeconds(2.0);
  wall->transform()->set_position({0, 1, 10});
  Step();
  wall->transform()->set_position({0, -50, 10});
  // A timer that only paused would fire 0.6 s after the wall is gone. Staying quiet for 2.5 s
  // shows that the 2.0 s of aiming before the wall were thrown away.
  StepSeconds(kAimDelay - 0.1);
  EXPECT_EQ(EnemyStats::Get().shotsFired, 0);
  StepSeconds(0.2);
  EXPECT_EQ(EnemyStats::Get().shotsFired, 1);
}

TEST_F(EnemyAttackTest, DamageAndIntervalComeFromTheEnemyLevelsItemOfTheWeaponRow) {
  struct Case {
    int level;
    int attack;
    float interval;
  };
  // Row 1's lists have 32 items; a higher enemy level takes the last.
  const Case cases[] = {{0, 4, 1.4f}, {2, 5, 1.35f}, {31, 12, 0.7f}, {200, 12, 0.7f}};
  for (const Case& c : cases) {
    if (enemyRoot) eng::DestroyImmediate(enemyRoot);
    // Level 31 is the last item of a list counted from 0, and level 200 has to give the same 12
    // and 0.7 instead of reading past the end.
    MakeEnemy({0, 0, 20}, kRifle, c.level);
    EnemyWeapon* weapon = attack->GetEnemyWeapon();
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(weapon->weaponAtkPower, c.attack) << "level " << c.level;
    EXPECT_FLOAT_EQ(weapon->fireSpeed, c.interval) << "level " << c.level;
    EXPECT_FLOAT_EQ(weapon->readyTime, Struct_Enemylevel::Row(c.level)->readyTime);
    EXPECT_EQ(weapon->FireAudio, Struct_Weapons::Row(Struct_EnemyWeapons::Row(kRifle)->weapon_id)->FireAudio);
  }
}

TEST_F(EnemyAttackTest, ABossDamageReplacesTheWeaponsAndArmourTakesWholeHits) {
  struct Case {
    bool boss;
    float bossDamage;
    int armour;
    float perHit;
  };
  // The boss damage counts only when the enemy is a boss and the value is not 0; the middle two
  // cases each lack one of these and fall back to the weapon's 4.
  const Case cases[] = {{true, 25, 0, 25}, {true, 0, 0, kRifleDamage}, {false, 25, 0, kRifleDamage},
                        {false, 0, 2, kRifleDamage}};
  for (const Case& c : cases) {
    if (enemyRoot) eng::DestroyImmediate(enemyRoot);
    EnemyStats::Get().Reset();
    status->playerCurrentHP = 1000;
    status->armorNum = c.armour;
    MakeEnemy();
    attack->isBoss = c.boss;
    attack->bossDamage = c.bossDamage;
    // The fifth shot leaves at 8.2 s and lands at about 8.7 s, before this ends at 9.2 s and
    // before a sixth is due. Nothing is left in the air to hit the soldier in the next case.
    StepSeconds(kAimDelay + 4 * kRifleInterval + 1.0);
    const auto hits = EnemyStats::Get().hitsOnPlayer;
    ASSERT_GE(hits, 4);
    // Hits taken by armour are still counted as hits but cost no health. With 5 hits and 2 armour
    // the soldier loses 4 * 3 = 12 and keeps 988.
    EXPECT_FLOAT_EQ(status->playerCurrentHP, 1000 - c.perHit * (hits - c.armour))
        << "boss " << c.boss << " damage " << c.bossDamage << " armour " << c.armour;
    EXPECT_EQ(status->armorNum, 0);
  }
}

// Every way a shot ends hands its bullet back: the pool never grows past
// its three copies and no bullet stays out.
TEST_F(EnemyAttackTest, EveryEnemyBulletGoesBackToItsPoolWhateverEndsIt) {
  MakeEnemy();
  attack->allowEnemyFire = false;  // only the shots fired here fly
  EnemyWeapon* weapon = attack->GetEnemyWeapon();
  ASSERT_NE(weapon, nullptr);
  auto fire = [&](const glm::vec3& at) { return weapon->EnemyStrikeFire(at, 45, 0); };

  // A hit on the body (aimed at the transform).
  weapon->InstantiateEnemyBullet(playerBody->transform(), 0);
  // The shot needs under half a second to arrive, so an empty list after 0.7 s means that the hit
  // ended it and not its lifetime.
  StepSeconds(0.7);
  EXPECT_TRUE(Flying().empty()) << "hit";
  // A miss into open sky: back after its lifetime, on its second use too.
  for (int use = 0; use < 2; ++use) {
    // The two checks put the lifetime between 2.9 and 3.1 s. The second round shows that a reused
    // copy starts with a full lifetime again.
    fire({0, 40, -50});
    StepSeconds(2.9);
    EXPECT_EQ(Flying().size(), 1u);
    StepSeconds(0.2);
    EXPECT_TRUE(Flying().empty()) << "lifetime, use " << use;
  }
  // A miss into a wall behind the soldier.
  eng::GameObject* wall = eng::GameObject::Create("Wall");
  wall->AddComponent<eng::BoxCollider>()->set_size({6, 6, 0.5f});
  wall->transform()->set_position({0, 1, -5});
  // The aim point lies behind the wall. One second is enough to reach it and well short of the
  // lifetime, so something in the way must have ended the shot.
  fire({0, 1, -10});
  StepSeconds(1.0);
  EXPECT_TRUE(Flying().empty()) << "wall";
  eng::DestroyImmediate(wall);
  // Bullets in flight when the level is won or lost.
  for (const char* end : {Notifications::GameWin, Notifications::GameOver}) {
    // Two bullets are in the air at once, since the end of the level has to bring back all of
    // them. No frame runs between the notification and the check, so they must return during the
    // call itself.
    fire({0, 40, -50});
    fire({0, 40, -60});
    Step();
    ASSERT_EQ(Flying().size(), 2u);
    NotificationMgr::Instance().PostNotification(end);
    EXPECT_TRUE(Flying().empty()) << end;
  }
  EXPECT_EQ(PoolCopies(), static_cast<std::size_t>(weapon->BulletsToMake())) << "no copy was made beyond the pool";

  // The enemy goes while its shot flies: the bullet is destroyed at its end.
  fire({0, 40, -50});
  Step();
  std::vector<EnemyBullet*> flying = Flying();
  ASSERT_EQ(flying.size(), 1u);
  // The Ref turns false once its object is destroyed, which makes it fit to watch the bullet; the
  // raw pointer could not tell. The pool key is also read now, while the weapon still exists.
  eng::Ref<eng::GameObject> orphan(flying[0]->gameObject());
  const std::uint64_t poolKey = weapon->bullet->instanceId();
  eng::DestroyImmediate(enemyRoot);
  enemyRoot = nullptr;
  // Step and Flying would otherwise use the destroyed attack.
  attack = nullptr;
  EXPECT_EQ(PoolManager::Instance()->poolMap.count(poolKey), 0u) << "a fallen enemy's pool goes with him";
  EXPECT_TRUE(orphan) << "his shot in flight flies on";
  // With its pool gone the bullet cannot be handed back, so it has to be destroyed when its 3 s
  // lifetime runs out.
  StepSeconds(3.2);
  EXPECT_FALSE(orphan) << "a bullet whose weapon is gone does not stay in the level";
}

TEST_F(EnemyAttackTest, AGrenadeThatLandsBlastsTheSoldierUnlessArmourTakesIt) {
  for (int armour : {0, 1}) {
    // The first round leaves the soldier dead, so he is restored before the second. The armour is
    // set after this call so that the restored values do not replace it.
    status->InitPlayerInfo();
    status->armorNum = armour;
    grenadeEnds = 0;
    Grenade* grenade = Throw(1.0f);
    eng::Ref<eng::GameObject> object(grenade->gameObject());
    // The flight takes 1 s, so the checks at 0.9 and 1.1 s enclose the landing. The grenade object
    // stays for another second to show its blast, which is why it can still be read after landing.
    StepSeconds(0.9);
    EXPECT_TRUE(status->playerAlive);
    EXPECT_EQ(grenadeEnds, 0);
    StepSeconds(0.2);
    EXPECT_TRUE(grenade->Landed());
    EXPECT_LT(glm::distance(grenade->transform()->position(), soldier->transform()->position()), 0.01f);
    EXPECT_EQ(status->playerAlive, armour > 0) << "armour " << armour;
    EXPECT_EQ(status->armorNum, 0);
    EXPECT_EQ(grenadeEnds, 1);
    EXPECT_TRUE(grenade->eff_Boom->activeSelf());
    EXPECT_FALSE(grenade->body->activeSelf());
    StepSeconds(1.1);
    EXPECT_FALSE(object) << "gone a second after the blast";
    EXPECT_EQ(grenadeEnds, 1);
  }
  EXPECT_EQ(EnemyStats::Get().grenadesThrown, 2);
}

TEST_F(EnemyAttackTest, APooledGrenadeGoesBackAfterItsBlastAndComesOutWholeForTheNextThrow) {
  eng::GameObject* original = eng::Resources::Load<eng::GameObject>("Prefabs/Enemy/shoulei_01");
  ASSERT_NE(original, nullptr);
  PoolManager::Instance()->RegisterEffectPool(original, 1);
  // The huge health keeps the soldier alive through all three blasts, so that each one can be seen
  // as a further drop.
  status->playerMaxHp = status->playerCurrentHP = 1e12f;
  status->armorNum = 0;
  eng::GameObject* first = nullptr;
  for (int throwNumber = 0; throwNumber < 3; ++throwNumber) {
    grenadeEnds = 0;
    eng::GameObject* made = PoolManager::Instance()->SpawnEffect(original, {0, 1.5f, 15}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(made, nullptr);
    Grenade* grenade = made->GetComponent<Grenade>();
    // Telling the grenade where it came from makes it go back to the pool after the blast; one
    // made by Throw is destroyed instead. InitGrenadeData then undoes the last blast, showing the
    // body and hiding the effect, before the next throw.
    grenade->TakenFromPool(original);
    grenade->InitGrenadeData();
    grenade->ThrowToPlayer(1.0f);
    if (throwNumber == 0) first = made;
    EXPECT_EQ(made, first) << "the one copy is thrown every time";
    EXPECT_TRUE(grenade->body->activeSelf()) << "whole again, throw " << throwNumber;
    EXPECT_FALSE(grenade->eff_Boom->activeSelf());
    EXPECT_FALSE(grenade->Landed());
    const float health = status->playerCurrentHP;
    StepSeconds(1.1);
    EXPECT_TRUE(grenade->Landed());
    EXPECT_LT(status->playerCurrentHP, health) << "each throw's blast hurts, throw " << throwNumber;
    EXPECT_EQ(grenadeEnds, 1);
    // At 2.2 s after the throw the single copy is back, so the next SpawnEffect has it to hand out
    // again.
    StepSeconds(1.1);
    EXPECT_FALSE(made->activeSelf()) << "back in the pool a second after the blast";
  }
  // The level's end sends a flying one back at once.
  eng::GameObject* made = PoolManager::Instance()->SpawnEffect(original, {0, 1.5f, 15}, glm::quat(1, 0, 0, 0));
  Grenade* grenade = made->GetComponent<Grenade>();
  grenade->TakenFromPool(original);
  grenade->InitGrenadeData();
  grenade->ThrowToPlayer(1.0f);
  StepSeconds(0.3);
  NotificationMgr::Instance().PostNotification(Notifications::GameWin);
  // Checked without another frame, so the return has to happen while the notification is being
  // posted.
  EXPECT_FALSE(made->activeSelf());
}

TEST_F(EnemyAttackTest, AGrenadeShotDownBeforeItLandsNeverHurts) {
  Grenade* grenade = Throw(1.0f);
  eng::Ref<eng::GameObject> object(grenade->gameObject());
  StepSeconds(0.5);
  grenade->GetShoot();
  // The second hit lands on a grenade that has already gone off and must not announce its end
  // again.
  grenade->GetShoot();
  EXPECT_EQ(grenadeEnds, 1) << "announced once";
  EXPECT_TRUE(grenade->eff_Boom->activeSelf());
  EXPECT_FALSE(grenade->body->activeSelf());
  // This wait runs past 1.0 s, when the grenade would have landed, so the full health below shows
  // that the blast was really called off.
  StepSeconds(1.1);
  EXPECT_FALSE(object) << "gone a second after it was shot";
  EXPECT_FLOAT_EQ(status->playerCurrentHP, 1000);
  EXPECT_TRUE(status->playerAlive);
  EXPECT_EQ(grenadeEnds, 1);

  Grenade* late = Throw(1.0f);
  eng::Ref<eng::GameObject> lateObject(late->gameObject());
  StepSeconds(0.5);
  NotificationMgr::Instance().PostNotification(Notifications::GameWin);
  // The time of landing lies inside this wait as well, so a flight that went on after the win
  // would cost the soldier health.
  StepSeconds(1.0);
  EXPECT_FALSE(lateObject) << "a won level removes it";
  EXPECT_FLOAT_EQ(status->playerCurrentHP, 1000);
}

// The cut-scene bullet reaches its target in its flight time, knocks the
// actor's hit limb along its flight and is gone.
TEST_F(EnemyAttackTest, TheCutSceneBulletArrivesOnTimeAndKnocksTheActorDown) {
  eng::GameObject* actorObject = eng::GameObject::Create("Actor");
  ActorEnemy* actor = actorObject->AddComponent<ActorEnemy>();
  eng::GameObject* limb = eng::GameObject::Create("Chest", actorObject->transform());
  limb->transform()->set_position({0, 1, 10});
  limb->AddComponent<eng::BoxCollider>();
  eng::Rigidbody* limbBody = limb->AddComponent<eng::Rigidbody>();
  // Without gravity the limb stays at rest until the bullet comes, so any speed it has is the
  // bullet's doing.
  limbBody->set_useGravity(false);

  eng::GameObject* shotObject = eng::GameObject::Create("ActorBullet");
  shotObject->transform()->set_position({0, 1, 0});
  // Kept inactive while the component is added and filled in, so the bullet does not start before
  // it has its target, time and force.
  shotObject->SetActive(false);
  ActorBullet* shot = shotObject->AddComponent<ActorBullet>();
  shot->targetEnemy = actor;
  shot->target = limb->transform();
  shot->time = 0.5f;
  shot->force = 30;
  shotObject->SetActive(true);
  eng::Ref<eng::GameObject> alive(shotObject);
  // The way is 10 units in 0.5 s, so half the time should bring it to z 5, with the limb still
  // untouched.
  StepSeconds(0.25);
  ASSERT_TRUE(alive);
  EXPECT_NEAR(shotObject->transform()->position().z, 5.0f, 0.6f) << "halfway at half its flight time";
  EXPECT_FLOAT_EQ(glm::length(limbBody->velocity()), 0.0f);
  // At 0.6 s in all the flight is over. The bullet flew along z, so the force of 30 shows up as a
  // speed of 30 on that axis.
  StepSeconds(0.35);
  EXPECT_FALSE(alive);
  EXPECT_NEAR(limbBody->velocity().z, 30.0f, 0.5f) << "the hit limb flies on along the bullet's path";
}

}  // namespace
}  // namespace qb
