/*
 * Drives one enemy built by EnemyFixture through hits, deaths and level endings, and checks what
 * it changes and what it announces. MakeEnemy builds the enemy and adds one to GameMgr's
 * enemyCount, while the fixture's bus handlers gather posts in deaths and tasks. Those records,
 * the count and the time scale outlive a single enemy, so tests that loop over several reset what
 * they compare and destroy each enemy before making the next. A kill through EnemyGetHit slows
 * time, so tests that go on to measure game time restore the scale first.
 */
#include "tests/game/opponents/EnemyTestSupport.h"

#include "game/core/assets/PoolManager.h"
#include "game/core/services/Timer.h"

#include "engine/core/HeapCount.h"
#include "engine/physics/Collider.h"

namespace qb {
namespace {

using test::EnemyFixture;

class EnemyTest : public EnemyFixture {};

// Health after each hit, and what the death (if any) announced.
TEST_F(EnemyTest, HitsLowerHealthAndTheKillingHitAnnouncesOneDeath) {
  // The health at index i is what remains after the hit at index i, so both lists need the same
  // length.
  struct Case {
    const char* name;
    std::vector<std::pair<float, bool>> hits;  // damage, head
    std::vector<float> health;
    int deaths;
    bool headShot;
  };
  // The enemy starts with 100 health from row 0 of the fixture's table. Three hits of 40 leave 60,
  // 20 and then 0, not -20: health stops at zero.
  const std::vector<Case> cases = {
      {"three body shots", {{40, false}, {40, false}, {40, false}}, {60, 20, 0}, 1, false},
      {"a head shot costs what a body shot does", {{40, true}, {40, false}}, {60, 20}, 0, false},
      {"a killing head shot", {{40, false}, {70, true}}, {60, 0}, 1, true},
      {"exactly the health left", {{100, false}}, {0}, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    deaths.clear();
    tasks.clear();
    // MakeEnemy raises this to 1, which is why the check further down expects 1 minus the deaths.
    GameMgr::Instance()->enemyCount = 0;
    MakeEnemy();
    std::vector<int> banners;
    // Packs both arguments into one number, so type 3 with count 1 reads 31; this works while the
    // count stays below 10. The callback is static and captures this pass's vector, so it must be
    // set anew before the pass's first hit.
    Enemy::updateKillEffect = [&](int type, int count) { banners.push_back(type * 10 + count); };
    for (std::size_t i = 0; i < c.hits.size(); ++i) {
      enemy->EnemyGetHit(c.hits[i].first, body, {0, 0, 1}, 40, c.hits[i].second);
      EXPECT_FLOAT_EQ(enemy->enemyHealth, c.health[i]) << "after hit " << i;
    }
    EXPECT_EQ(Task(TaskName::HitCount), static_cast<int>(c.hits.size()));
    EXPECT_EQ(Task(TaskName::KillEnemies), c.deaths);
    // An ASSERT, because deaths[0] is read below and must exist.
    ASSERT_EQ(static_cast<int>(deaths.size()), c.deaths);
    EXPECT_EQ(enemy->enemyAlive, c.deaths == 0);
    EXPECT_EQ(GameMgr::Instance()->enemyCount, 1 - c.deaths);
    if (c.deaths) {
      EXPECT_EQ(deaths[0].who, root->transform());
      EXPECT_EQ(deaths[0].headShot, c.headShot);
      EXPECT_EQ(banners, std::vector<int>{(c.headShot ? Enemy::kKillHeadShot : Enemy::kKillContinuous) * 10 + 1});
    } else {
      EXPECT_TRUE(banners.empty());
    }
    eng::Destroy(root);
    engine.RunFrame();
    TimeScaleMgr::SetTimeScaleNormal();
  }
}

TEST_F(EnemyTest, HealthComesFromTheEnemyLevelRowAndTheAttackLearnsTheLevel) {
  MakeEnemy({0, 0, 10}, 1);
  EXPECT_FLOAT_EQ(enemy->enemyHealth, 150);
  EXPECT_FLOAT_EQ(enemy->enemyMaxHealth, 150);
  EXPECT_EQ(attack->enemylevel, 1);
}

TEST_F(EnemyTest, TheBarAppearsOnTheFirstHitAndShrinksWithHealth) {
  MakeEnemy();
  engine.RunFrame();
  EXPECT_FALSE(hud->activeSelf());
  eng::Transform* barShape = bar->spriteRenderer->transform();
  enemy->EnemyGetHit(25, body, {0, 0, 1}, 40, false);
  EXPECT_TRUE(hud->activeSelf());
  // Health 75 of 100 scales the bar's full width of 2.0 to 1.5. The next hit leaves 25, which
  // gives 0.5; the height stays at 0.25 throughout.
  EXPECT_FLOAT_EQ(barShape->localScale().x, 2.0f * 0.75f);
  EXPECT_FLOAT_EQ(barShape->localScale().y, 0.25f);
  enemy->EnemyGetHit(50, body, {0, 0, 1}, 40, false);
  EXPECT_FLOAT_EQ(barShape->localScale().x, 2.0f * 0.25f);
  enemy->EnemyGetHit(50, body, {0, 0, 1}, 40, false);
  EXPECT_FALSE(hud->activeSelf()) << "the bar goes with the enemy's life";
}

TEST_F(EnemyTest, AnEnemyDiesOnceWhateverKillsItAgain) {
  MakeEnemy();
  GameMgr::Instance()->enemyCount = 3;
  enemy->EnemyGetHit(100, head, {0, 0, 1}, 40, true);
  // These later calls all say it was no head shot, yet the single recorded death must still be the
  // first one's head shot.
  enemy->ShootDead(body, {0, 0, 1}, 40, false);
  enemy->ExploDead();
  enemy->Die(false, EnemyType::Human);
  EXPECT_EQ(deaths.size(), 1u);
  EXPECT_TRUE(deaths[0].headShot);
  EXPECT_EQ(Task(TaskName::KillEnemies), 1);
  EXPECT_EQ(GameMgr::Instance()->enemyCount, 2);
  EXPECT_EQ(EnemyStats::Get().killed, 1);
}

TEST_F(EnemyTest, OnlyHumanDeathsLowerTheLevelsEnemyCount) {
  for (EnemyType type : {EnemyType::Human, EnemyType::Dog, EnemyType::Boss}) {
    MakeEnemy();
    // Set after MakeEnemy, which adds one itself, so each pass starts from exactly 5.
    GameMgr::Instance()->enemyCount = 5;
    enemy->Die(false, type);
    EXPECT_EQ(GameMgr::Instance()->enemyCount, type == EnemyType::Human ? 4 : 5);
    eng::Destroy(root);
    engine.RunFrame();
  }
  EXPECT_EQ(deaths.size(), 3u) << "every kind is announced";
}

TEST_F(EnemyTest, AKillSlowsTimeForHalfARealSecond) {
  MakeEnemy();
  engine.RunFrame();
  enemy->EnemyGetHit(200, body, {0, 0, 1}, 40, false);
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.1f);
  // Measured on the unscaled clock: at a scale of 0.1, half a real second is only 0.05 s of game
  // time. The checks at 0.45 and 0.55 bracket the half second, with room for a frame of 1/60 s to
  // overshoot.
  const double realStart = eng::Time::unscaledTime();
  while (eng::Time::unscaledTime() - realStart < 0.45) engine.RunFrame();
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.1f);
  while (eng::Time::unscaledTime() - realStart < 0.55) engine.RunFrame();
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(eng::Time::fixedDeltaTime(), TimeScaleMgr::kNormalFixedStep);
}

TEST_F(EnemyTest, ABlastKillsWithoutSlowMotionOrBanner) {
  MakeEnemy();
  GameMgr::Instance()->enemyCount = 1;
  int banners = 0;
  Enemy::updateKillEffect = [&](int, int) { ++banners; };
  enemy->ExploDead();
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
  EXPECT_EQ(banners, 0);
  EXPECT_EQ(GameMgr::Instance()->enemyCount, 0);
  ASSERT_EQ(deaths.size(), 1u);
  EXPECT_FALSE(deaths[0].headShot);
}

TEST_F(EnemyTest, TheRagdollTakesOverAndTheHitLimbFliesAlongTheShot) {
  MakeEnemy();
  engine.RunFrame();
  ASSERT_EQ(ragdoll->ragdollRigidbodys.size(), 2u);
  ASSERT_EQ(ragdoll->ragdollColliders.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_TRUE(ragdoll->ragdollRigidbodys[i]->isKinematic());
    EXPECT_TRUE(ragdoll->ragdollColliders[i]->isTrigger());
  }
  const float headY = head->transform()->position().y;
  // The direction has length 3, yet the head's speed must come out as 40 and not 120: only the
  // direction of the vector counts, and the force sets the speed.
  enemy->EnemyGetHit(100, head, {0, 0, 3}, 40, true);
  EXPECT_FALSE(animator->enabled());
  EXPECT_FALSE(glow->gameObject()->activeSelf());
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_FALSE(ragdoll->ragdollRigidbodys[i]->isKinematic());
    EXPECT_FALSE(ragdoll->ragdollColliders[i]->isTrigger());
  }
  EXPECT_NEAR(head->velocity().z, 40.0f, 1e-3f);
  TimeScaleMgr::SetTimeScaleNormal();
  const float headZ = head->transform()->position().z;
  RunSeconds(0.3f);
  EXPECT_GT(head->transform()->position().z, headZ + 3.0f) << "flung away from the shooter";
  EXPECT_LT(body->transform()->position().y, 1.0f) << "the body falls";
  EXPECT_NE(head->transform()->position().y, headY);
}

TEST_F(EnemyTest, TheDeadBodyStaysItsTimeThenGoes) {
  struct Case {
    float set;
    float stays;
  };
  // Zero and negative times fall back to 6 seconds; positive ones are kept.
  for (Case c : {Case{3, 3}, Case{0, 6}, Case{-1, 6}, Case{1.5f, 1.5f}}) {
    SCOPED_TRACE(c.set);
    // The editor value is on the template before Awake; a copy carries it.
    eng::GameObject* original = eng::GameObject::Create("Template");
    // Switched off before Enemy is added, so Awake does not run here and the value set next
    // reaches the copy untouched.
    original->SetActive(false);
    original->AddComponent<Enemy>()->showDeadBodyTime = c.set;
    eng::GameObject* made = eng::Instantiate(original);
    made->SetActive(true);
    Enemy* copy = made->GetComponent<Enemy>();
    ASSERT_NE(copy, nullptr);
    EXPECT_FLOAT_EQ(copy->showDeadBodyTime, c.stays);
    // This enemy never gets a level row, so its health is set by hand to match the killing hit.
    copy->enemyHealth = 10;
    // The reference reads as empty once the object is destroyed, so it can be tested after the
    // removal, when the raw pointer no longer may be used.
    eng::Ref<eng::GameObject> alive = made;
    copy->EnemyGetHit(10, nullptr, {0, 0, 1}, 40, false);
    TimeScaleMgr::SetTimeScaleNormal();
    RunSeconds(c.stays - 0.1f);
    EXPECT_TRUE(alive.get()) << "still lying there";
    RunSeconds(0.2f);
    EXPECT_FALSE(alive.get()) << "removed";
    eng::Destroy(original);
    engine.RunFrame();
  }
}

TEST_F(EnemyTest, TheLevelsEndStopsTheEnemyLookingAndItsHandlersGoWithIt) {
  NotificationMgr& bus = NotificationMgr::Instance();
  const char* ends[] = {Notifications::GameWin, Notifications::GameOver, Notifications::GameBack};
  auto counts = [&] {
    std::vector<int> n;
    // Clamped at zero, so a negative answer counts as no handlers and the plus-one sums below
    // hold.
    for (const char* name : ends) n.push_back(std::max(bus.HandlerCount(name), 0));
    return n;
  };
  const std::vector<int> before = counts();
  for (const char* end : ends) {
    SCOPED_TRACE(end);
    MakeEnemy();
    std::vector<int> listening = before;
    for (int& n : listening) ++n;
    EXPECT_EQ(counts(), listening);
    bus.PostNotification(end);
    EXPECT_TRUE(enemy->my_StopAction);
    root->SetActive(false);
    EXPECT_EQ(counts(), before) << "a disabled enemy listens no more";
    // Switching the enemy on again must add exactly one handler per name, neither none nor a
    // second one.
    root->SetActive(true);
    EXPECT_EQ(counts(), listening);
    eng::Destroy(root);
    engine.RunFrame();
    EXPECT_EQ(counts(), before);
  }
}

TEST_F(EnemyTest, AScriptedFallCountsNothing) {
  MakeEnemy();
  GameMgr::Instance()->enemyCount = 1;
  enemy->ActorDie();
  EXPECT_FALSE(enemy->enemyAlive);
  EXPECT_TRUE(ragdoll->ragdollOn());
  EXPECT_TRUE(deaths.empty());
  EXPECT_EQ(GameMgr::Instance()->enemyCount, 1);
  EXPECT_EQ(Task(TaskName::KillEnemies), 0);
}

TEST_F(EnemyTest, AHitEffectAppearsFacingAlongTheNormal) {
  MakeEnemy();
  eng::GameObject* spark = eng::GameObject::Create("Spark");
  enemy->eff_hit = spark;
  // The normal has length 2 while forward is a unit vector, hence the expected -1.
  enemy->PlayHitEffect({1, 2, 3}, {0, 0, -2});
  eng::Transform* made = nullptr;
  for (eng::Transform* t : eng::FindObjectsOfType<eng::Transform>())
    if (t != spark->transform() && t->gameObject()->name().find("Spark") != std::string::npos) made = t;
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->position(), glm::vec3(1, 2, 3));
  EXPECT_NEAR(made->forward().z, -1.0f, 1e-4f);
}

TEST_F(EnemyTest, HitEffectsComeFromAPoolAndGoBackWhenTheyEnd) {
  MakeEnemy();
  // A puff that removes itself when it ends, as the shipped effects do;
  // switched off, it stands for a loaded template, which never runs itself.
  eng::GameObject* effect = eng::GameObject::Create("Puff");
  effect->SetActive(false);
  eng::ParticleSystem* puff = effect->AddComponent<eng::ParticleSystem>();
  puff->loop = false;
  puff->duration = 0.1f;
  puff->startLifetime = 0.1f;
  puff->emissionRate = 0;
  puff->burstCount = 3;
  puff->stopAction = eng::ParticleStopAction::Destroy;
  enemy->eff_hit = effect;
  auto copies = [&] {
    const GameObjectPool* pool = PoolManager::Instance()->GetEffectPool(effect);
    return pool ? pool->usedPool.size() + pool->freePool.size() : 0u;
  };
  // Call only after a hit has created the pool, as the pointer is used unchecked. Finished puffs
  // may still sit in usedPool, so only active ones count.
  auto playing = [&] {
    const GameObjectPool* pool = PoolManager::Instance()->GetEffectPool(effect);
    int n = 0;
    for (const auto& used : pool->usedPool)
      if (used && used->activeSelf()) ++n;
    return n;
  };
  // A hit every 3 frames, each puff living 12: about four at once.
  auto hits = [&](int count) {
    for (int i = 0; i < count; ++i) {
      enemy->PlayHitEffect({1, 2, 3}, {0, 0, -1});
      engine.RunFrames(3);
    }
  };
  // Warms the pool up. A puff lasts 0.1 s of emission plus 0.1 s of particle life, 12 frames at
  // 1/60 s, so hits 3 frames apart overlap about four deep and later ones reuse finished copies.
  hits(20);
  const std::size_t made = copies();
  EXPECT_GE(made, 3u);
  EXPECT_LE(made, 6u) << "finished puffs were handed out again";
  const auto before = eng::HeapCount::Allocations();
  // The frames run between the hits fall inside the measured span too, so they must allocate
  // nothing either.
  hits(60);
  EXPECT_EQ(eng::HeapCount::Allocations() - before, 0u) << "steady hits allocate nothing";
  EXPECT_EQ(copies(), made);
  EXPECT_GE(playing(), 1);
  engine.RunFrames(30);
  EXPECT_EQ(playing(), 0) << "every puff ended and switched itself off";
  // The effect itself is left as it was for anything else that copies it.
  EXPECT_EQ(puff->stopAction, eng::ParticleStopAction::Destroy);
  eng::Ref<eng::GameObject> other = eng::Instantiate(effect, {0, 0, 0}, glm::quat(1, 0, 0, 0));
  other->SetActive(true);
  engine.RunFrames(30);
  EXPECT_FALSE(other) << "a plain copy still removes itself";
}

}  // namespace
}  // namespace qb
