#include "tests/game/player/FightTestSupport.h"

#include "game/opponents/Exploder.h"
#include "game/opponents/Rocket.h"
#include "game/profile/TaskName.h"

#include "engine/assets/Resources.h"

namespace qb::test {
namespace {

class ExploderTest : public FightFixture {
 protected:
  void SetUp() override {
    FightFixture::SetUp();
    NotificationMgr::Instance().RegisterNotification(
        Notifications::FinishTask, NotificationDelegate(this, "tasks", [this](NotificationArgs* a) {
          if (a->Param<TaskName>(0) == TaskName::ShootExploder) ++barrelTasks;
        }));
  }

  // The shipped barrel, standing at `at`.
  Exploder* Barrel(glm::vec3 at) {
    eng::GameObject* barrel = eng::Instantiate(eng::Resources::Load<eng::GameObject>("Prefabs/Enemy/ExploOilDrum"));
    barrel->transform()->set_position(at);
    return barrel->GetComponent<Exploder>();
  }

  int barrelTasks = 0;
};

TEST_F(ExploderTest, AnRpgRocketBlowsUpABarrelThatBlowsUpASecond) {
  PlayerWeapon* rpg = Arm(kRpg);
  ASSERT_NE(rpg, nullptr);
  Exploder* first = Barrel({0, 1.2f, 14});
  Exploder* second = Barrel({3, 1.2f, 15});
  Enemy* nearFirst = MakeEnemy({-1.5f, 0, 14.5f});
  engine.RunFrame();
  AimAt(first->transform());
  Release();
  engine.RunFrame();
  EXPECT_EQ(FightStats::Get().rockets, 1);
  EXPECT_EQ(Posted(Notifications::GetWeaponFire), 1);
  ASSERT_TRUE(RunUntil([&] { return second && second->exploded; }, 120));
  EXPECT_TRUE(first->exploded);
  EXPECT_FALSE(nearFirst->enemyAlive);
  EXPECT_EQ(barrelTasks, 3) << "the rocket's own blast and both barrels";
  // One FATALBLOW, for the rocket's blast (the chained barrels ask for none),
  // counting the enemy's limbs caught.
  ASSERT_EQ(banners.size(), 1u);
  EXPECT_EQ(banners[0].type, 3);
  EXPECT_EQ(banners[0].count, 2);
  const eng::Ref<Exploder> firstLeft = first;
  RunRealSeconds(1.5);
  EXPECT_FALSE(firstLeft) << "a barrel is removed 1.2 s after its blast";
  EXPECT_TRUE(eng::FindObjectsOfType<Rocket>().empty());
}

// Barrels all within each other's radius blow up once each, however many;
// the chain is a loop, not a recursion.
TEST_F(ExploderTest, AChainOfBarrelsEndsWithEachBlownUpOnce) {
  std::vector<Exploder*> barrels;
  for (int i = 0; i < 40; ++i) barrels.push_back(Barrel({(i % 8) * 1.5f, 0.5f, 20 + (i / 8) * 1.5f}));
  engine.RunFrame();
  barrels[0]->BlowUp(false);
  for (Exploder* barrel : barrels) EXPECT_TRUE(barrel->exploded);
  EXPECT_EQ(barrelTasks, 40);
  barrels[5]->BlowUp(false);
  EXPECT_EQ(barrelTasks, 40) << "a blown barrel ignores a second blast";
  EXPECT_TRUE(banners.empty());
}

}  // namespace
}  // namespace qb::test
