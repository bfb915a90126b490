/*
 * Arms the soldier with a gun, drives it through aim, release, hold and posted notifications, lets
 * time pass, and checks what came of it. Results are read from the weapon itself, from the totals
 * in FightStats, from the counts of posted notifications and from the player's state. The totals
 * grow as a test goes on, so later expected numbers include the shots before them. Waits are given
 * in frames, engine seconds or real seconds, and the slow motion tests depend on the difference.
 */
#include "tests/game/player/FightTestSupport.h"

#include "game/opponents/Exploder.h"
#include "game/opponents/Grenade.h"
#include "game/player/PlayerBullet.h"

#include "engine/assets/Resources.h"

#include <cmath>

namespace qb::test {
namespace {

using PlayerWeaponTest = FightFixture;

// A wall to shoot at: an untagged box straight ahead.
eng::Transform* Wall(glm::vec3 at) {
  eng::GameObject* wall = eng::GameObject::Create("Wall");
  wall->transform()->set_position(at);
  // Broad in x and y and thin in z, so a shot fired along z meets the large face.
  wall->AddComponent<eng::BoxCollider>()->set_size({4, 4, 0.2f});
  return wall->transform();
}

TEST_F(PlayerWeaponTest, TheProfilesWeaponLoadsWithItsRowAndUpgrades) {
  PlayerWeapon* weapon = Arm(kGlock);
  ASSERT_NE(weapon, nullptr);
  const Struct_Weapons& row = *Struct_Weapons::Row(kGlock);
  EXPECT_EQ(weapon->weaponID, kGlock);
  EXPECT_EQ(game->weaponID, kGlock);
  EXPECT_EQ(weapon->curBulletNmb, row.maxBulletNmb);
  EXPECT_FLOAT_EQ(weapon->fireRange, row.fireRange);
  EXPECT_EQ(weapon->shakeData.shakeType, ShakeType::HORIZONTAL);
  EXPECT_FLOAT_EQ(weapon->aimUIData.recoil, row.recoil);
  const Struct_upgradeconfig* dmg = WeaponUpData::Instance().GetData(static_cast<int>(row.Firearm_model), 1,
                                                                   PlayerData::Instance().GetWeaponById(kGlock).Dmg);
  // The damage sum below reads through this pointer, so a missing upgrade row must end the test
  // here.
  ASSERT_NE(dmg, nullptr);
  EXPECT_FLOAT_EQ(weapon->m_Dmg, row.attack + dmg->key * row.upgrades);
  EXPECT_TRUE(weapon->firePos);
  EXPECT_EQ(weapon->cameraShake.get(), shake);
  EXPECT_GT(weapon->changeMgzTime, 0.0f) << "the reload clip " << row.ChangeMgzName << " gives the reload its length";
  EXPECT_EQ(Posted(Notifications::WeaponLoaded), 1);
}

// The id passed to InitPlayerAttack wins over the weapon in the profile. It is recorded in
// modelWeaponID, while NowWeaponId must still name the Glock afterwards, or trying a gun would
// change the player's saved choice.
TEST_F(PlayerWeaponTest, ATrialWeaponIsLoadedButNeverKept) {
  PlayerData::Instance().my_GameData.NowWeaponId = kGlock;
  attack->InitPlayerAttack(kM249);
  ASSERT_TRUE(attack->curPlayerWeapon);
  EXPECT_EQ(attack->curPlayerWeapon->weaponID, kM249);
  EXPECT_EQ(game->modelWeaponID, kM249);
  EXPECT_EQ(PlayerData::Instance().my_GameData.NowWeaponId, kGlock);
}

// The armoury hands the soldier every gun its carousel passes, at home where
// his hands are hidden and the gun never wakes. Each gun taken away takes
// its bullets, rockets and their pools with it.
TEST_F(PlayerWeaponTest, GunsPutInTheHandsOneAfterAnotherLeaveOnlyTheLastOnesShotsBehind) {
  Arm(kGlock);
  PoolManager* pools = PoolManager::Instance();
  // The baseline is taken with the Glock in hand. Each round below also ends on the Glock, so
  // before and after compare the same gun with the same pools.
  const std::size_t poolsWithOneGun = pools->poolMap.size();
  const std::size_t objectsWithOneGun = eng::World::Current().liveObjectCount();
  for (bool hidden : {false, true}) {
    soldier->SetActive(!hidden);
    // Three rounds of three guns make nine swaps per pass, so even one object left behind by each
    // swap would show clearly in the totals.
    for (int round = 0; round < 3; ++round)
      for (int weapon : {kM249, kRpg, kGlock}) {
        attack->InitPlayerAttack(weapon);
        engine.RunFrame();
      }
    // The soldier is made active again before counting, so the hidden pass is measured in the same
    // condition as the baseline.
    soldier->SetActive(true);
    engine.RunFrame();
    SCOPED_TRACE(hidden ? "with the soldier hidden" : "in his hands");
    EXPECT_EQ(pools->poolMap.size(), poolsWithOneGun);
    EXPECT_EQ(eng::World::Current().liveObjectCount(), objectsWithOneGun);
  }
}

// Releases of the Glock (2 a burst, 0.18 s apart, 12 rounds): each release
// fires its burst, a release during a burst adds nothing, and the round
// that empties the magazine starts the reload and drops the rest.
TEST_F(PlayerWeaponTest, BurstsFollowTheRowAndTheLastRoundStartsTheReload) {
  PlayerWeapon* weapon = Arm(kGlock);
  ASSERT_NE(weapon, nullptr);
  eng::Transform* wall = Wall({0, 1.6f, 20});
  AimAt(wall);

  Release();
  engine.RunFrame();
  EXPECT_EQ(FightStats::Get().shots, 1);
  Release();  // during the burst: no more shots
  // Half a second outlasts a burst: the second shot comes 0.18 s after the first. Two shots in
  // total, not four, show that the release in the middle was dropped, and 12 - 2 leaves 10 rounds.
  RunRealSeconds(0.5);
  EXPECT_EQ(FightStats::Get().shots, 2);
  EXPECT_FALSE(Has(PlayerState::ADD_COUNT_ATTACK));
  EXPECT_EQ(weapon->curBulletNmb, 10u);
  EXPECT_EQ(Posted(Notifications::GetWeaponFire), 2);

  // Five more bursts of two use up the 10 rounds left, which brings the total to 12. The reload
  // begins inside the last wait, so the checks after the loop need a reload longer than what
  // remains of that half second.
  for (int burst = 0; burst < 5; ++burst) {
    Release();
    RunRealSeconds(0.5);
  }
  EXPECT_EQ(FightStats::Get().shots, 12);
  EXPECT_TRUE(weapon->changeMgz);
  EXPECT_TRUE(Has(PlayerState::CHANGEMGZ));
  EXPECT_EQ(Posted(Notifications::SetMagazine), 1);
  EXPECT_FLOAT_EQ(lastFloat[Notifications::SetMagazine], weapon->changeMgzTime);

  Release();  // reloading: nothing fires
  RunRealSeconds(0.2);
  EXPECT_EQ(FightStats::Get().shots, 12);
  // The reload is already under way, so its full length from here plus a margin is certain to see
  // the end of it.
  RunRealSeconds(weapon->changeMgzTime + 0.1);
  EXPECT_FALSE(weapon->changeMgz);
  EXPECT_FALSE(Has(PlayerState::CHANGEMGZ));
  EXPECT_EQ(weapon->curBulletNmb, 12u);
  // Every bullet went to the wall and back to the pool.
  RunRealSeconds(0.5);
  // Passing false leaves inactive objects out of the search. Bullets back in the pool are
  // inactive, so this counts just those still in flight.
  EXPECT_EQ(eng::FindObjectsOfType<PlayerBullet>(false).size(), 0u);
}

TEST_F(PlayerWeaponTest, TheReloadRunsOnRealTimeInSlowMotion) {
  PlayerWeapon* weapon = Arm(kRpg);
  ASSERT_NE(weapon, nullptr);
  AimAt(nullptr);
  Release();
  engine.RunFrame();
  // One release is enough to empty the launcher: it holds a single round, as the count after the
  // reload shows.
  ASSERT_TRUE(weapon->changeMgz);
  TimeScaleMgr::SetTimeScale(0.1f);
  // At a time scale of 0.1 a reload counted in game time would need ten times its length. Waiting
  // just the real length plus 0.1 s therefore fails if the reload follows the scaled clock.
  RunRealSeconds(weapon->changeMgzTime + 0.1);
  EXPECT_FALSE(weapon->changeMgz);
  EXPECT_EQ(weapon->curBulletNmb, 1u);
}

TEST_F(PlayerWeaponTest, TheM249FiresWhileHeldAndNotOnRelease) {
  PlayerWeapon* weapon = Arm(kM249);
  ASSERT_NE(weapon, nullptr);
  AimAt(Wall({0, 1.6f, 30}));
  Hold(true);
  RunRealSeconds(0.7);
  Hold(false);
  const std::int64_t held = FightStats::Get().shots;
  // One shot at once, then one every 0.07 s.
  EXPECT_GE(held, 9);
  // 0.7 s holds ten intervals of 0.07 s, so with the first shot the most is 11. The lower bound of
  // 9 leaves room for frames that do not line up with the interval.
  EXPECT_LE(held, 11);
  // A release is what fires the Glock's burst; on this gun it must add nothing to the count taken
  // when the trigger was let go.
  Release();
  RunRealSeconds(0.5);
  EXPECT_EQ(FightStats::Get().shots, held);
  EXPECT_EQ(weapon->curBulletNmb, Struct_Weapons::Row(kM249)->maxBulletNmb - static_cast<std::uint32_t>(held));
}

TEST_F(PlayerWeaponTest, EachShotShakesTheCameraOnRealTimeAndItComesBackToRest) {
  Arm(kGlock);
  // Read before the first shot, because from then on the camera may be away from its rest
  // position.
  const glm::vec3 rest = shake->oriPos;
  AimAt(nullptr);
  Release();
  engine.RunFrame();
  EXPECT_TRUE(shake->isShake);
  bool moved = false;
  for (int i = 0; i < 5; ++i) {
    engine.RunFrame();
    // One displaced frame out of five is enough, since a shake may pass through the rest position
    // on its way.
    moved = moved || shake->transform()->localPosition() != rest;
  }
  EXPECT_TRUE(moved) << "the shake shows after the frame's updates";
  RunRealSeconds(1.0);
  EXPECT_FALSE(shake->isShake);
  // The comparison is exact, so the shake has to end by restoring the stored position; coming
  // close to it is not enough.
  EXPECT_EQ(shake->transform()->localPosition(), rest);
}

// The stop's kill counter: a table of what arrives and whether the stop
// ends. Kills before a stop and grenades that end after it do not count.
TEST_F(PlayerWeaponTest, TheKillCounterEndsEachStopOnItsOwnQuota) {
  // The argument is posted with StartBulletTime, where it is the stop's quota. For the other
  // notifications it is ignored and the 0 is filler.
  struct Step {
    const char* name;
    int arg;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    int noEnemiesLeft;
  };
  // The last field is the number of NoEnemiesLeft posts over the whole case, not a yes or no. With
  // two early kills and then two stops of one, each stop uses up one kill, which makes 2.
  const std::vector<Case> cases = {
      {"two kills end a stop of two", {{Notifications::StartBulletTime, 2}, {Notifications::EnemyDead, 0}, {Notifications::EnemyDead, 0}}, 1},
      {"one kill of two does not", {{Notifications::StartBulletTime, 2}, {Notifications::EnemyDead, 0}}, 0},
      {"a thrown grenade must be shot down too",
       {{Notifications::StartBulletTime, 1}, {Notifications::ThrowGrenade, 0}, {Notifications::EnemyDead, 0}}, 0},
      {"... and then it ends",
       {{Notifications::StartBulletTime, 1}, {Notifications::ThrowGrenade, 0}, {Notifications::EnemyDead, 0},
        {Notifications::GrenadeDestory, 0}}, 1},
      {"a kill made on the way counts for the next stop",
       {{Notifications::EnemyDead, 0}, {Notifications::StartBulletTime, 1}}, 1},
      {"kills on the way beyond a stop's quota wait for the stop after it",
       {{Notifications::EnemyDead, 0}, {Notifications::EnemyDead, 0}, {Notifications::StartBulletTime, 1},
        {Notifications::StartBulletTime, 1}}, 2},
      {"a kill on the way leaves the rest of the stop's quota",
       {{Notifications::EnemyDead, 0}, {Notifications::StartBulletTime, 2}}, 0},
      {"a grenade ending after its stop leaves the next stop winnable",
       {{Notifications::StartBulletTime, 1}, {Notifications::EnemyDead, 0}, {Notifications::GrenadeDestory, 0},
        {Notifications::StartBulletTime, 1}, {Notifications::EnemyDead, 0}}, 2},
      {"EndBulletTime stops the wait without a notice", {{Notifications::StartBulletTime, 1}, {Notifications::EndBulletTime, 0}}, 0},
  };
  for (const Case& c : cases) {
    // All cases share one soldier, so the counter, the waiting flag and the posted counts are
    // reset; otherwise a kill left over from one case would help to end a stop in the next.
    attack->enemyCount = 0;
    attack->checkEnemy = false;
    posted.clear();
    for (const Step& step : c.steps) {
      // This compares pointers, not text. A step must use the Notifications constant itself, or a
      // stop would be posted without its quota.
      if (step.name == Notifications::StartBulletTime)
        NotificationMgr::Instance().PostNotificationWithArgs(step.name, step.arg);
      else
        NotificationMgr::Instance().PostNotification(step.name);
      engine.RunFrame();
      // Checked after every step, because a grenade that ends with no stop running must not push
      // the counter below zero and give the next stop a false start.
      EXPECT_GE(attack->enemyCount, 0) << c.what;
    }
    EXPECT_EQ(Posted(Notifications::NoEnemiesLeft), c.noEnemiesLeft) << c.what;
  }
}

TEST_F(PlayerWeaponTest, ABulletKillsTheEnemyItWasAimedAtByTheHead) {
  Arm(kGlock);
  Enemy* enemy = MakeEnemy({0, 0, 15});
  const float health = enemy->enemyHealth;
  AimAt(enemy->enemyHead.get());
  Release();
  ASSERT_TRUE(RunUntil([&] { return FightStats::Get().hits > 0; }, 120));
  // Equal totals mean that every hit so far was a head shot, however many bullets of the burst
  // have landed.
  EXPECT_EQ(FightStats::Get().headShots, FightStats::Get().hits);
  EXPECT_LT(enemy->enemyHealth, health);
}

// The level's last enemy: slow motion behind the bullet, then normal time
// and the soldier walking again; also when the bullet never gets there.
TEST_F(PlayerWeaponTest, TheLastEnemysShotRunsBehindTheBulletCameraAndTimeComesBack) {
  struct Case {
    const char* what;
    bool removeTarget;
  };
  for (const Case c : {Case{"the bullet arrives", false}, Case{"its target is gone before it arrives", true}}) {
    SCOPED_TRACE(c.what);
    Arm(kGlock);
    Enemy* enemy = MakeEnemy({0, 0, 40});
    // With one enemy left, the next shot is treated as the level's last and starts the bullet
    // camera.
    game->enemyCount = 1;
    // Set by hand so that the test can see the shot take the walking state away and the end of the
    // follow bring it back.
    StateTool::AddState(status->playerState, PlayerState::SEARCH_ROAD);
    AimAt(enemy->enemyHead.get());
    Release();
    engine.RunFrame();
    BulletCamera* follow = BulletCamera::Instance();
    ASSERT_TRUE(follow->following);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.08f);
    EXPECT_FALSE(Has(PlayerState::SEARCH_ROAD));
    // With the target gone there is no arrival to end the slow motion, yet following must still
    // stop and the time scale must return, or the game would stay slow.
    if (c.removeTarget) eng::Destroy(enemy->gameObject());
    engine.RunFrames(3);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.08f);
    // The limit is wide because at a time scale of 0.08 a flight takes about 12.5 times as many
    // frames as at normal speed.
    ASSERT_TRUE(RunUntil([&] { return !follow->following; }, 60 * 120));
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
    EXPECT_TRUE(Has(PlayerState::SEARCH_ROAD));
    if (!c.removeTarget) EXPECT_FALSE(enemy->enemyAlive);
    // A second look after a real second catches anything that would slow time again once the
    // follow is over.
    RunRealSeconds(1.0);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
  }
}

// What a bullet does on arrival, by the tag of what it was aimed at.
TEST_F(PlayerWeaponTest, ABulletResolvesItsHitByTheTargetsTag) {
  PlayerWeapon* weapon = Arm(kGlock);
  ASSERT_NE(weapon, nullptr);
  Enemy* enemy = MakeEnemy({0, 0, 15});
  eng::Transform* head = enemy->enemyHead.get();
  eng::Transform* body = head->parent()->Find("Body");
  eng::GameObject* barrel = eng::Instantiate(eng::Resources::Load<eng::GameObject>("Prefabs/Enemy/ExploOilDrum"));
  barrel->transform()->set_position({-8, 0.5f, 20});
  eng::GameObject* grenade = eng::Instantiate(eng::Resources::Load<eng::GameObject>("Prefabs/Enemy/shoulei_01"));
  grenade->transform()->set_position({5, 2, 12});
  eng::Transform* wall = Wall({0, 1, -20});
  engine.RunFrame();
  struct Case {
    const char* what;
    eng::Transform* target;
    std::int64_t hits, headShots, grenades;
  };
  // The three numbers are running totals after each shot, so the order of the rows matters. The
  // head raises hits to 2 and head shots to 1, the barrel changes nothing, and the grenade raises
  // just its own count.
  const Case cases[] = {
      {"an enemy's body", body, 1, 0, 0},
      {"an enemy's head", head, 2, 1, 0},
      {"a barrel", barrel->transform(), 2, 1, 0},
      {"a grenade in flight", grenade->transform(), 2, 1, 1},
      {"an untagged wall", wall, 2, 1, 1},
  };
  for (const Case& c : cases) {
    // The bullet is made directly, without aim or trigger, so each row is exactly one shot at a
    // chosen target.
    PlayerBullet* shot = weapon->InstantiateBullet(c.target->position(), glm::vec3(0, 0, -1), c.target, false);
    ASSERT_NE(shot, nullptr) << c.what;
    ASSERT_TRUE(RunUntil([&] { return !shot->Flying(); }, 120)) << c.what << ": the bullet arrives and is resolved";
    // A retired bullet is switched off, not destroyed, which is why the pointer can still be read
    // after it has arrived.
    EXPECT_FALSE(shot->gameObject()->activeSelf()) << c.what << ": back in the pool";
    EXPECT_EQ(FightStats::Get().hits, c.hits) << c.what;
    EXPECT_EQ(FightStats::Get().headShots, c.headShots) << c.what;
    EXPECT_EQ(FightStats::Get().grenadesShotDown, c.grenades) << c.what;
  }
  EXPECT_TRUE(barrel->GetComponent<Exploder>()->exploded);
  EXPECT_TRUE(grenade->GetComponent<Grenade>()->getshoot);
}

// A bullet aimed at nothing flies on and retires after its lifetime.
TEST_F(PlayerWeaponTest, ABulletAimedAtNothingRetiresAfterItsLifetime) {
  PlayerWeapon* weapon = Arm(kGlock);
  PlayerBullet* shot = weapon->InstantiateBullet(glm::vec3(0.0f), glm::vec3(0.0f), nullptr, false);
  ASSERT_NE(shot, nullptr);
  // The two checks lie 0.2 s before and 0.2 s after the end of the lifetime, so frame rounding
  // cannot tip either of them.
  engine.RunSeconds(shot->lifeTime - 0.2);
  EXPECT_TRUE(shot->Flying());
  engine.RunSeconds(0.4);
  EXPECT_FALSE(shot->Flying());
  EXPECT_FALSE(shot->gameObject()->activeSelf());
}

TEST_F(PlayerWeaponTest, TheGunLowersItsRaisedAimWhenLockAndKillEnds) {
  PlayerWeapon* weapon = Arm(kGlock);
  ASSERT_NE(weapon, nullptr);
  ASSERT_NE(weapon->weaponAnimator.get(), nullptr);
  eng::Animator& animator = *weapon->weaponAnimator;
  NotificationMgr& bus = NotificationMgr::Instance();
  // The second pass starts from what the first left behind: AimDown is still set, so starting the
  // skill has to clear it as well as set AimUp.
  for (int skill = 0; skill < 2; ++skill) {
    bus.PostNotification(Notifications::Start_Skill_LockAndKill);
    EXPECT_TRUE(animator.GetBool("AimUp"));
    EXPECT_FALSE(animator.GetBool("AimDown"));
    // An odd speed is set on purpose, so that the 1.0 checked below must come from the skill's
    // end.
    animator.speed = 3;
    bus.PostNotification(Notifications::End_Skill_LockAndKill);
    EXPECT_FALSE(animator.GetBool("AimUp")) << "left raised, the gun stays up through later fights";
    EXPECT_TRUE(animator.GetBool("AimDown"));
    EXPECT_FLOAT_EQ(animator.speed, 1.0f);
  }
}

}  // namespace
}  // namespace qb::test
