/*
 * Exercises the pools that hand out copies of a template object. PoolManager keeps one
 * GameObjectPool per template, found by the template's instance id, and its copies sit under a
 * holder inside "Pools". Spawn moves a copy from the free list to the used list and Recycle brings
 * it back; an object whose template has no pool is destroyed instead. Further tests cover
 * destroyed copies, scene loads and removed pools, and the last one covers CacheMgr, a separate
 * store of queues by name.
 */
#include "game/core/assets/CacheMgr.h"
#include "game/core/assets/GameObjectPool.h"
#include "game/core/assets/PoolManager.h"

#include "tests/game/core/CoreTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace qb {
namespace {

class PoolManagerTest : public test::CoreFixture {
 protected:
  // The base SetUp comes first so that the template is created in the fresh engine state, not in
  // one about to be reset.
  void SetUp() override {
    CoreFixture::SetUp();
    bullet = eng::GameObject::Create("Bullet");
  }
  eng::GameObject* bullet = nullptr;
};

TEST_F(PoolManagerTest, SpawnOnAnUnregisteredTemplateMakesAOneCopyPoolAndHandsItOutActive) {
  eng::GameObject* copy = PoolManager::Instance()->Spawn(bullet);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, bullet);
  EXPECT_TRUE(copy->activeSelf());
  // Pooling switches the template itself off; it serves only as the pattern for copies.
  EXPECT_FALSE(bullet->activeSelf());
  GameObjectPool* pool = PoolManager::Instance()->GetPool(bullet);
  ASSERT_NE(pool, nullptr);
  EXPECT_TRUE(pool->freePool.empty());
  EXPECT_EQ(pool->usedPool.size(), 1u);

  // The holder's name is a running number and the template's name with an "s", so tests can find
  // it by path.
  eng::GameObject* holder = eng::GameObject::Find("Pools/1 - Bullets");
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(copy->transform()->parent(), holder->transform());
}

TEST_F(PoolManagerTest, RecycledCopiesAreReusedInOrder) {
  PoolManager* pools = PoolManager::Instance();
  pools->RegisterNormalPool(bullet, 2);
  pools->RegisterNormalPool(bullet, 5);  // already pooled: left alone
  EXPECT_EQ(pools->GetPool(bullet)->freePool.size(), 2u);

  eng::GameObject* a = pools->Spawn(bullet);
  eng::GameObject* b = pools->Spawn(bullet);
  eng::GameObject* c = pools->Spawn(bullet);  // the pool ran dry: a new copy
  EXPECT_NE(a, b);
  EXPECT_NE(c, a);
  EXPECT_NE(c, b);

  // Moving b away shows that Recycle puts a copy back under its holder, wherever it was attached
  // in the meantime.
  eng::GameObject* elsewhere = eng::GameObject::Create("Elsewhere");
  b->transform()->SetParent(elsewhere->transform());
  pools->Recycle(bullet, b);
  pools->Recycle(bullet, a);
  EXPECT_FALSE(b->activeSelf());
  EXPECT_EQ(b->transform()->parent(), pools->poolParentMap[bullet->instanceId()]->transform());
  // The free list is a queue: b was returned before a, so b comes out first.
  EXPECT_EQ(pools->Spawn(bullet), b);
  EXPECT_EQ(pools->Spawn(bullet), a);
  EXPECT_TRUE(a->activeSelf());
}

TEST_F(PoolManagerTest, DestroyedCopiesAreDroppedNotHandedOut) {
  PoolManager* pools = PoolManager::Instance();
  pools->RegisterNormalPool(bullet, 3);
  GameObjectPool* pool = pools->GetPool(bullet);
  eng::GameObject* first = pool->freePool[0].get();
  eng::GameObject* second = pool->freePool[1].get();
  eng::GameObject* third = pool->freePool[2].get();
  eng::Destroy(first);
  eng::Destroy(second);
  // The free list still has entries for the two destroyed copies. Spawn passes over them to the
  // third, and the next call finds nothing left and makes a new copy.
  EXPECT_EQ(pools->Spawn(bullet), third);
  eng::GameObject* fresh = pools->Spawn(bullet);
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->alive());
  EXPECT_NE(fresh, first);
  EXPECT_NE(fresh, second);
}

TEST_F(PoolManagerTest, ACopyThePoolDidNotHandOutIsLeftAsItIs) {
  GameObjectPool pool;
  int recycled = 0;
  // Switching off is done by this callback, not by the pool itself. The stranger staying active
  // and the count staying 0 therefore both show that the pool refused it.
  pool.Recycled = [&](eng::GameObject* copy) {
    ++recycled;
    copy->SetActive(false);
  };
  pool.CreatePool(bullet, 1, nullptr);
  eng::GameObject* stranger = eng::GameObject::Create("Stranger");
  EXPECT_FALSE(pool.Recycle(stranger));
  EXPECT_TRUE(stranger->activeSelf());
  EXPECT_EQ(recycled, 0);

  GameObjectPool empty;
  // With no template there is nothing to copy, so asking for three copies still leaves Spawn
  // returning null.
  empty.CreatePool(nullptr, 3, nullptr);
  EXPECT_EQ(empty.Spawn(), nullptr);
}

TEST_F(PoolManagerTest, AfterASceneLoadPoolsStartAfreshAndStrayCopiesAreDestroyed) {
  PoolManager* pools = PoolManager::Instance();
  eng::GameObject* keptTemplate = eng::GameObject::Create("Label");
  // The template has to outlive the scene load, because the same object is used again below to
  // recycle and spawn.
  eng::DontDestroyOnLoad(keptTemplate);
  eng::GameObject* copy = pools->Spawn(keptTemplate);
  ASSERT_TRUE(eng::SceneManager::LoadScene("Empty"));
  EXPECT_EQ(PoolManager::Instance(), pools);  // the manager itself survives
  // The manager survives but the "Pools" object belonged to the old scene, so its handle now reads
  // as empty.
  EXPECT_FALSE(pools->bigParent);
  EXPECT_FALSE(copy && copy->alive());

  eng::GameObject* loose = eng::GameObject::Create("LooseLabel");
  pools->Recycle(keptTemplate, loose);  // no "Pools" any more
  EXPECT_FALSE(loose->alive());

  eng::GameObject* again = pools->Spawn(keptTemplate);
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->activeSelf());
  // Numbering starts again at 1 once the pools are rebuilt after a scene load.
  EXPECT_NE(eng::GameObject::Find("Pools/1 - Labels"), nullptr);
}

TEST_F(PoolManagerTest, ARemovedPoolDestroysItsIdleCopiesAndTheCopyStillOutWhenItComesBack) {
  PoolManager* pools = PoolManager::Instance();
  pools->RegisterNormalPool(bullet, 3);
  eng::GameObject* holder = pools->poolParentMap[bullet->instanceId()].get();
  // Spawn takes from the front, so entry 1 stays idle while entry 0 goes out. It is fetched now
  // because GetPool returns null once the pool is removed.
  eng::GameObject* idle = pools->GetPool(bullet)->freePool[1].get();
  eng::GameObject* inFlight = pools->Spawn(bullet);
  eng::GameObject* other = eng::GameObject::Create("Shell");
  pools->RegisterNormalPool(other, 1);

  pools->RemovePool(bullet->instanceId());
  EXPECT_EQ(pools->GetPool(bullet), nullptr);
  EXPECT_FALSE(idle->alive());
  // The copy still out keeps flying, and with it its holder.
  EXPECT_TRUE(inFlight->alive());
  // The copy in flight is still a child of the holder, so destroying the holder would take the
  // copy with it.
  EXPECT_TRUE(holder->alive());
  EXPECT_NE(pools->GetPool(other), nullptr);

  // The pool is gone by now, so the returning copy is destroyed instead of being queued.
  pools->Recycle(bullet, inFlight);
  EXPECT_FALSE(inFlight->alive());
  pools->RemovePool(bullet->instanceId());  // already gone: nothing happens

  // A pool with every copy at home goes with its holder.
  pools->RemovePool(other->instanceId());
  EXPECT_EQ(eng::GameObject::Find("Pools/2 - Shells"), nullptr);
}

TEST_F(PoolManagerTest, RecycleWithoutAPoolDestroysTheObject) {
  eng::GameObject* stray = eng::GameObject::Create("Stray");
  PoolManager::Instance()->Recycle(bullet, stray);
  EXPECT_FALSE(stray->alive());
}

TEST_F(PoolManagerTest, CacheMgrHandsBackLiveObjectsFirstInFirstOut) {
  CacheMgr* cache = eng::GameObject::Create("Boot")->AddComponent<CacheMgr>();
  EXPECT_EQ(CacheMgr::Instance(), cache);
  eng::GameObject* a = eng::GameObject::Create("a");
  eng::GameObject* b = eng::GameObject::Create("b");
  eng::GameObject* c = eng::GameObject::Create("c");
  cache->PutCache("labels", a);
  cache->PutCache("labels", b);
  cache->PutCache("labels", c);
  // The queue still holds a when it is destroyed; GetCache skips it and hands out b.
  eng::Destroy(a);
  EXPECT_EQ(cache->GetCache("labels"), b);
  EXPECT_EQ(cache->GetCache("labels"), c);
  // A drained name and a name never used answer alike, with null.
  EXPECT_EQ(cache->GetCache("labels"), nullptr);
  EXPECT_EQ(cache->GetCache("nothing"), nullptr);
}

}  // namespace
}  // namespace qb
