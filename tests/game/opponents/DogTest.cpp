#include "tests/game/opponents/EnemyTestSupport.h"

#include "game/opponents/BossDog.h"
#include "game/opponents/Dog.h"
#include "game/player/PlayerAttack.h"

#include "engine/anim/AnimatorController.h"

namespace qb {
namespace {

using test::EnemyFixture;

// A dog as its template makes it: a root with its ragdoll, a body limb and
// an animator, on the ground `distance` in front of the soldier at the
// origin (who stands on its action point unless told otherwise).
class DogTest : public EnemyFixture {
 protected:
  void SetUp() override {
    EnemyFixture::SetUp();
    point = eng::GameObject::Create("ActionPoint");
    status = SoldierInALevel();
  }

  template <class T>
  T* MakeDog(float distance, float speed, float runDistance) {
    root = eng::GameObject::Create("Dog");
    root->transform()->set_position({0, 0, distance});
    body = Limb(root, "Body", "EnemyBody", {0, 0.5f, 0});
    animator = eng::GameObject::Create("Model")->AddComponent<eng::Animator>();
    animator->transform()->SetParent(root->transform(), false);
    auto strides = std::make_shared<eng::AnimatorController>();
    for (const char* name : {"Walk", "Run", "Attack"}) strides->parameters.push_back({name});
    animator->set_controller(strides);
    ragdoll = root->AddComponent<RagdollMgr>();
    T* dog = root->AddComponent<T>();
    dog->moveSpeed = speed;
    dog->runDistance = runDistance;
    return dog;
  }
  float DogDistance() const { return glm::length(root->transform()->position()); }

  PlayerStatusInfo* status = nullptr;
  eng::GameObject* point = nullptr;
};

TEST_F(DogTest, TheStrideFollowsTheDistanceBands) {
  struct Case {
    float d, runDistance;
    DogStride stride;
  };
  const std::vector<Case> cases = {
      {30, 20, DogStride::Walk}, {20, 20, DogStride::Hold}, {12, 20, DogStride::Run}, {5.5f, 20, DogStride::Run},
      {5, 20, DogStride::Bite},  {1, 20, DogStride::Bite},  {4, 3, DogStride::Walk},   {3, 3, DogStride::Bite},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DogStrideAt(c.d, c.runDistance), c.stride) << "d " << c.d << " run distance " << c.runDistance;
}

TEST_F(DogTest, DefaultsApplyWhenTheTemplateLeavesThemUnset) {
  eng::GameObject* object = eng::GameObject::Create("Dog");
  object->SetActive(false);
  Dog* dog = object->AddComponent<Dog>();
  dog->moveSpeed = 0;
  dog->runDistance = -1;
  object->SetActive(true);
  EXPECT_FLOAT_EQ(dog->moveSpeed, DogCharge::kDefaultSpeed);
  EXPECT_FLOAT_EQ(dog->runDistance, DogCharge::kDefaultRunDistance);
  EXPECT_FLOAT_EQ(dog->enemyHealth, 1);
}

// The dog waits until the soldier stands on its action point, then walks at
// half speed beyond its run distance and runs inside it.
TEST_F(DogTest, TheDogWaitsForItsActionPointThenWalksAndRuns) {
  point->transform()->set_position({0, 0, -8});
  Dog* dog = MakeDog<Dog>(30, 6, 20);
  dog->actionPoint = point->transform();
  RunSeconds(1);
  EXPECT_FLOAT_EQ(DogDistance(), 30) << "the soldier is not on its point yet";
  EXPECT_FALSE(dog->isAttack);
  point->transform()->set_position({0, 0, 0.05f});
  RunSeconds(1);
  EXPECT_TRUE(dog->isAttack);
  EXPECT_TRUE(dog->dogShout);
  EXPECT_NEAR(DogDistance(), 27, 0.15) << "3 units a second at half speed";
  EXPECT_TRUE(animator->GetBool("Walk"));
  RunSeconds(2.5f);  // 7/3 s walking to 20, then running
  EXPECT_NEAR(DogDistance(), 19, 0.3);
  RunSeconds(1);
  EXPECT_NEAR(DogDistance(), 13, 0.3) << "6 units a second running";
  EXPECT_TRUE(animator->GetBool("Run"));
  EXPECT_FALSE(animator->GetBool("Walk"));
  EXPECT_NEAR(root->transform()->position().y, 0, 1e-5) << "the dog keeps to its ground";
}

// The bite kills the soldier, counts one opponent less at his stop and
// takes the dog away; the level's enemy count is untouched.
TEST_F(DogTest, ABiteEndsTheSoldiersHealthAndCountsOneOpponentLessAtItsStop) {
  PlayerAttack* fight = soldier->AddComponent<PlayerAttack>();
  fight->enemyCount = 2;
  fight->checkEnemy = true;  // he stands at his stop
  GameMgr::Instance()->enemyCount = 2;
  Dog* dog = MakeDog<Dog>(2.5f, 10, 3);
  dog->actionPoint = point->transform();
  eng::Ref<eng::GameObject> dogObject = root;
  engine.RunFrame();
  EXPECT_TRUE(animator->GetBool("Attack"));
  EXPECT_TRUE(status->playerAlive) << "the jaws close half a second later";
  RunSeconds(0.6f);
  EXPECT_FALSE(status->playerAlive);
  EXPECT_FLOAT_EQ(status->playerCurrentHP, 0);
  EXPECT_EQ(fight->enemyCount, 1);
  ASSERT_EQ(deaths.size(), 1u);
  EXPECT_EQ(deaths[0].who, nullptr) << "a bite names no body";
  EXPECT_EQ(GameMgr::Instance()->enemyCount, 2);
  EXPECT_FALSE(dogObject) << "the dog leaves after its bite";
}

// One bite only, even while the soldier stays on the point as the jaws close.
TEST_F(DogTest, ADogBitesOnce) {
  status->armorNum = 1;
  Dog* dog = MakeDog<Dog>(2.5f, 10, 3);
  dog->actionPoint = point->transform();
  RunSeconds(1);
  EXPECT_EQ(status->armorNum, 0) << "the armour took the bite";
  EXPECT_TRUE(status->playerAlive) << "and no second bite followed";
  EXPECT_EQ(deaths.size(), 1u);
}

TEST_F(DogTest, ADogShotBeforeItsBiteDoesNotBite) {
  Dog* dog = MakeDog<Dog>(2.5f, 10, 3);
  dog->actionPoint = point->transform();
  engine.RunFrame();
  dog->EnemyGetHit(1, body, {0, 0, 1}, 10, true);
  RunSeconds(1);
  EXPECT_TRUE(status->playerAlive);
  EXPECT_FLOAT_EQ(status->playerCurrentHP, 100);
  ASSERT_EQ(deaths.size(), 1u);
  EXPECT_EQ(deaths[0].who, root->transform());
  EXPECT_TRUE(deaths[0].headShot);
  EXPECT_EQ(Task(TaskName::KillEnemies), 1);
  dog->DogBit();
  EXPECT_TRUE(status->playerAlive) << "a dead dog's bite does nothing";
  EXPECT_EQ(deaths.size(), 1u);
}

TEST_F(DogTest, ADogsDeathLeavesTheLevelsEnemyCount) {
  GameMgr::Instance()->enemyCount = 3;
  for (bool boss : {false, true}) {
    SCOPED_TRACE(boss ? "boss dog" : "dog");
    deaths.clear();
    Enemy* dog = boss ? static_cast<Enemy*>(MakeDog<BossDog>(40, 10, 20)) : MakeDog<Dog>(40, 10, 20);
    engine.RunFrame();
    dog->EnemyGetHit(5, body, {0, 0, 1}, 10, false);
    EXPECT_FALSE(dog->enemyAlive);
    EXPECT_EQ(deaths.size(), 1u);
    EXPECT_EQ(GameMgr::Instance()->enemyCount, 3);
    dog->EnemyGetHit(5, body, {0, 0, 1}, 10, false);
    EXPECT_EQ(deaths.size(), 1u) << "dies once";
    eng::Destroy(root);
    engine.RunFrame();
    TimeScaleMgr::SetTimeScaleNormal();
  }
}

TEST_F(DogTest, TheDogStopsWithTheLevelsEnd) {
  Dog* dog = MakeDog<Dog>(30, 10, 20);
  dog->actionPoint = point->transform();
  engine.RunFrame();
  NotificationMgr::Instance().PostNotification(Notifications::GameOver);
  const float before = DogDistance();
  RunSeconds(1);
  EXPECT_FLOAT_EQ(DogDistance(), before);
}

// A boss dog charges from the start: it runs inside its run distance,
// bites at once within reach and leaves half a second later.
TEST_F(DogTest, ABossDogChargesAndBitesAtOnce) {
  BossDog* dog = MakeDog<BossDog>(15, 10, 20);
  eng::Ref<eng::GameObject> dogObject = root;
  RunSeconds(0.5f);
  EXPECT_NEAR(DogDistance(), 10, 0.3);
  EXPECT_TRUE(animator->GetBool("Run"));
  RunSeconds(0.6f);
  EXPECT_FALSE(status->playerAlive);
  EXPECT_FALSE(dog->isAttack);
  EXPECT_TRUE(deaths.empty()) << "a boss dog's bite is not a death";
  RunSeconds(0.6f);
  EXPECT_FALSE(dogObject);
}

// Beyond its run distance a boss dog still closes in, so a dog point too
// far away cannot leave it walking on the spot for ever.
TEST_F(DogTest, ABossDogBeyondItsRunDistanceClosesIn) {
  MakeDog<BossDog>(30, 10, 8);
  RunSeconds(1);
  EXPECT_NEAR(DogDistance(), 25, 0.2);
  EXPECT_TRUE(animator->GetBool("Walk"));
  RunSeconds(4);
  EXPECT_FALSE(status->playerAlive) << "it reaches him in the end";
}

}  // namespace
}  // namespace qb
