#include "tests/game/player/FightTestSupport.h"

#include "game/opponents/Exploder.h"
#include "game/opponents/Hostage.h"
#include "game/opponents/PrizeTargetStats.h"

#include "engine/assets/Resources.h"

namespace qb::test {
namespace {

// The soldier of a fight with the shipped hostages and barrel; "GameOver"
// is counted.
class HostageTest : public FightFixture {
 protected:
  void SetUp() override {
    FightFixture::SetUp();
    NotificationMgr::Instance().RegisterNotification(
        Notifications::GameOver, NotificationDelegate(this, "lost", [this](NotificationArgs*) { ++gameOvers; }));
  }

  // A shipped hostage standing at `at`, facing the soldier at the origin.
  Hostage* MakeHostage(glm::vec3 at, const char* name = "renzhi01") {
    eng::GameObject* made = eng::Instantiate(eng::Resources::Load<eng::GameObject>(std::string("Prefabs/Enemy/") + name));
    made->transform()->set_position(at);
    made->transform()->set_eulerAngles({0, 180, 0});
    return made->GetComponent<Hostage>();
  }
  static eng::Transform* BodyOf(Hostage* hostage) { return hostage->transform()->Find("Model/Body"); }

  int gameOvers = 0;
};

// Both shipped hostages die to one pistol round through the aim's bullet
// path: they go limp at once and the level is lost half a second later.
class HostageShotTest : public HostageTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(HostageShotTest, OneBulletKillsTheHostageAndHalfASecondLaterTheLevelIsLost) {
  const char* name = GetParam();
  Arm(kGlock);
  Hostage* hostage = MakeHostage({0, 0, 12}, name);
  ASSERT_NE(hostage, nullptr);
  engine.RunFrame();
  ASSERT_TRUE(hostage->bodyLite && hostage->hostageAnimator && hostage->my_RagdollMgr)
      << "the template's glow, animator and ragdoll are found when it is made";
  eng::Transform* body = BodyOf(hostage);
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->gameObject()->tag(), "Hostage");
  EXPECT_EQ(eng::LayerMask::LayerToName(body->gameObject()->layer()), "Hostage");

  AimAt(body);
  Release();
  ASSERT_TRUE(RunUntil([&] { return !hostage->hostageAlive; }, 120));
  EXPECT_TRUE(hostage->my_RagdollMgr->ragdollOn());
  EXPECT_FALSE(hostage->hostageAnimator->enabled());
  EXPECT_FALSE(hostage->bodyLite->gameObject()->activeInHierarchy());
  // The spark comes from the effects' pool, so look for one playing at the
  // hit rather than for a new object.
  bool sparkAtHit = false;
  for (eng::ParticleSystem* effect : eng::FindObjectsOfType<eng::ParticleSystem>())
    if (!effect->transform()->IsChildOf(hostage->transform()) &&
        glm::distance(effect->transform()->position(), body->position()) < 2.0f)
      sparkAtHit = true;
  EXPECT_TRUE(sparkAtHit) << "the hit effect at the hit";
  auto* rig = body->gameObject()->GetComponent<eng::Rigidbody>();
  ASSERT_NE(rig, nullptr);
  EXPECT_GT(rig->velocity().z, 1.0f) << "the body is thrown away from the soldier";

  const eng::Ref<Hostage> left = hostage;
  engine.RunSeconds(0.4);
  EXPECT_EQ(gameOvers, 0) << "the level is lost only after the fall";
  engine.RunSeconds(0.2);
  EXPECT_EQ(gameOvers, 1) << "the second round of the burst finds the hostage dead and does nothing";
  EXPECT_EQ(game->failType, FailType::PlayerKillHostage);
  EXPECT_FALSE(left) << "the hostage is removed with the lost level";
  engine.RunSeconds(1.0);
  EXPECT_EQ(gameOvers, 1);
}

INSTANTIATE_TEST_SUITE_P(ShippedHostages, HostageShotTest, ::testing::Values("renzhi01", "renzhi02"));

// Two hostages caught in one blast lose the level once (the fail screen
// counts lost levels), and the blast asks for no kill banner.
TEST_F(HostageTest, TwoHostagesKilledByOneBlastLoseTheLevelOnce) {
  Hostage* left = MakeHostage({-1.2f, 0, 15});
  Hostage* right = MakeHostage({1.2f, 0, 15}, "renzhi02");
  eng::GameObject* drum = eng::Instantiate(eng::Resources::Load<eng::GameObject>("Prefabs/Enemy/ExploOilDrum"));
  drum->transform()->set_position({0, 0, 15});
  engine.RunFrame();
  WorldObjectStats::Get().Reset();
  drum->GetComponent<Exploder>()->BlowUp(false);
  EXPECT_FALSE(left->hostageAlive);
  EXPECT_FALSE(right->hostageAlive);
  EXPECT_TRUE(left->my_RagdollMgr->ragdollOn());
  EXPECT_TRUE(banners.empty());
  EXPECT_EQ(WorldObjectStats::Get().hostagesKilled, 2);
  engine.RunSeconds(1.0);
  EXPECT_EQ(gameOvers, 1);
  EXPECT_EQ(game->failType, FailType::PlayerKillHostage);
}

// A level already won is not lost afterwards by a hostage dying late.
TEST_F(HostageTest, AHostageDyingAfterTheWinLosesNothing) {
  Hostage* hostage = MakeHostage({0, 0, 12});
  engine.RunFrame();
  NotificationMgr::Instance().PostNotification(Notifications::GameWin);
  hostage->ExploDead();
  EXPECT_FALSE(hostage->hostageAlive);
  const eng::Ref<Hostage> left = hostage;
  engine.RunSeconds(1.0);
  EXPECT_EQ(gameOvers, 0);
  EXPECT_EQ(game->failType, FailType::PlayerDie);
  EXPECT_FALSE(left);
}

}  // namespace
}  // namespace qb::test
