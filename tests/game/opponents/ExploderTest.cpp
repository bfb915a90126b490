#include "tests/game/player/FightTestSupport.h"

#include "game/opponents/Exploder.h"
#include "game/opponents/Rocket.h"
#include "game/profile/TaskName.h"

#include "engine/assets/Resources.h"

#include <map>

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

// The launcher's rockets come from a pool made with the weapon: no shot makes
// a rocket, the pool's rockets fly again, and a rocket flown before blows up
// on its target like a fresh one (not gone off, trigger on, moving, trail
// on), wherever its last flight ended.
TEST_F(ExploderTest, RocketsFlownAgainBlowUpOnTheirTargetsLikeFreshOnes) {
  PlayerWeapon* rpg = Arm(kRpg);
  ASSERT_NE(rpg, nullptr);
  const std::size_t made = eng::FindObjectsOfType<Rocket>(true).size();
  ASSERT_TRUE(rpg->rocket) << "the pool's template";
  const std::size_t copies = made - 1;
  ASSERT_GT(copies, 0u) << "the weapon comes with its rockets";
  const std::vector<glm::vec3> spots = {{0, 0, 14}, {-2, 0, 24}, {2, 0, 34}};
  std::map<std::uint64_t, int> flights;
  const int shots = static_cast<int>(copies) * 2;
  for (int i = 0; i < shots; ++i) {
    SCOPED_TRACE("rocket " + std::to_string(i + 1));
    Enemy* target = MakeEnemy(spots[static_cast<std::size_t>(i) % spots.size()]);
    engine.RunFrame();
    RunRealSeconds(3.5);  // the one-round magazine reloads
    AimAt(target->transform()->Find("Body"));
    Release();
    engine.RunFrame();
    ASSERT_EQ(FightStats::Get().rockets, i + 1);
    const std::vector<Rocket*> flying = eng::FindObjectsOfType<Rocket>();
    ASSERT_EQ(flying.size(), 1u);
    Rocket* rocket = flying[0];
    ++flights[rocket->gameObject()->instanceId()];
    ASSERT_TRUE(rocket->trail && rocket->trail->activeSelf()) << "its trail shows";
    // Slower than shipped, so it cannot step over the thin test limbs between frames.
    rocket->moveSpeed = 20;
    ASSERT_TRUE(RunUntil([&] { return !target->enemyAlive; }, 240)) << "it blows up on its target";
    EXPECT_TRUE(rocket->my_self && rocket->my_self->exploded);
    RunRealSeconds(1.5);
    EXPECT_TRUE(eng::FindObjectsOfType<Rocket>().empty()) << "it is put away after its blast";
  }
  EXPECT_EQ(eng::FindObjectsOfType<Rocket>(true).size(), made) << "no shot made a rocket";
  for (const auto& [id, times] : flights) EXPECT_EQ(times, 2) << "each rocket flew twice";
  EXPECT_EQ(banners.size(), static_cast<std::size_t>(shots)) << "one FATALBLOW a rocket";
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
