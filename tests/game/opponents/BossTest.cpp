#include "tests/game/opponents/EnemyTestSupport.h"

#include "game/opponents/Boss1.h"
#include "game/opponents/Boss2.h"
#include "game/opponents/Boss3.h"
#include "game/opponents/BossComponents.h"
#include "game/opponents/BossDog.h"
#include "game/opponents/Grenade.h"
#include "game/opponents/maikelei.h"

namespace qb {
namespace {

using test::EnemyFixture;

// A boss as its template makes it: a root with its ragdoll, a body limb, an
// animator and its health bar, 20 units in front of the soldier; the level
// under way (not paused); "GameWin" posts counted.
class BossTest : public EnemyFixture {
 protected:
  void SetUp() override {
    EnemyFixture::SetUp();
    status = SoldierInALevel();
    NotificationMgr::Instance().RegisterNotification(
        Notifications::GameWin, NotificationDelegate(this, "win", [this](NotificationArgs*) { ++wins; }));
  }
  void TearDown() override {
    NotificationMgr::Instance().UnRegisterNotification(NotificationDelegate(this, "win", {}));
    EnemyFixture::TearDown();
  }

  template <class T>
  T* MakeBoss(glm::vec3 at = {0, 0, 20}, eng::Transform* parent = nullptr) {
    root = eng::GameObject::Create("Boss");
    if (parent) root->transform()->SetParent(parent, false);
    root->transform()->set_position(at);
    body = Limb(root, "Body", "EnemyBody", {0, 1, 0});
    ragdoll = root->AddComponent<RagdollMgr>();
    T* boss = root->AddComponent<T>();
    AddHealthBar(*boss);
    return boss;
  }
  // The grenade boss with a grenade of its own to throw.
  Boss1* MakeGrenadeBoss() {
    Boss1* boss = MakeBoss<Boss1>();
    eng::GameObject* grenade = eng::GameObject::Create("BossGrenade");
    grenade->SetActive(false);
    grenade->AddComponent<Grenade>();
    boss->grenade = grenade;
    return boss;
  }
  void Hit(Enemy* boss, float damage) { boss->EnemyGetHit(damage, body, {0, 0, 1}, 10, false); }

  std::vector<Grenade*> GrenadesInFlight() const {
    std::vector<Grenade*> flying;
    for (Grenade* g : eng::FindObjectsOfType<Grenade>())
      if (g->gameObject()->activeSelf() && !g->Landed() && !g->getshoot) flying.push_back(g);
    return flying;
  }

  PlayerStatusInfo* status = nullptr;
  int wins = 0;
};

// Hits within the pause between volleys start no second volley; a volley
// is one or two grenades, announced once.
TEST_F(BossTest, ABoss1HitStartsOneVolleyAtATime) {
  Boss1* boss = MakeGrenadeBoss();
  engine.RunFrame();
  EXPECT_FLOAT_EQ(boss->enemyHealth, 100);
  EXPECT_TRUE(hud->activeSelf()) << "a boss shows its bar from the start";
  Hit(boss, 10);
  EXPECT_TRUE(boss->isThorwing);
  EXPECT_EQ(grenadesPosted, 1);
  RunSeconds(1.5f);
  const std::size_t firstVolley = GrenadesInFlight().size();
  EXPECT_GE(firstVolley, 1u);
  EXPECT_LE(firstVolley, 2u);
  Hit(boss, 10);
  RunSeconds(2);
  Hit(boss, 10);
  EXPECT_EQ(grenadesPosted, 1) << "hits within five seconds throw no second volley";
  EXPECT_EQ(GrenadesInFlight().size(), firstVolley);
  RunSeconds(2);  // five seconds since the volley
  EXPECT_FALSE(boss->isThorwing);
  Hit(boss, 10);
  EXPECT_EQ(grenadesPosted, 2);
  EXPECT_FLOAT_EQ(boss->enemyHealth, 60);
  EXPECT_FLOAT_EQ(bar->spriteRenderer->transform()->localScale().x, 2.0f * 0.6f);
  EXPECT_EQ(wins, 0);
}

// The killing hit clears the grenades still in the air before they land,
// and the level is won once.
TEST_F(BossTest, Boss1sDeathClearsItsGrenadesAndWinsOnce) {
  Boss1* boss = MakeGrenadeBoss();
  engine.RunFrame();
  Hit(boss, 30);
  RunSeconds(1.5f);
  ASSERT_FALSE(GrenadesInFlight().empty());
  Hit(boss, 80);
  EXPECT_FALSE(boss->enemyAlive);
  EXPECT_EQ(wins, 1);
  EXPECT_TRUE(GrenadesInFlight().empty());
  EXPECT_TRUE(boss->grenadeList.empty());
  Hit(boss, 80);
  boss->Die(false, EnemyType::Boss);
  RunSeconds(6);
  EXPECT_EQ(wins, 1);
  EXPECT_TRUE(status->playerAlive) << "no grenade of the dead boss reached the soldier";
  EXPECT_EQ(grenadesPosted, 1) << "no volley after death";
}

TEST_F(BossTest, Boss1sGrenadesDoNotOutliveALostLevel) {
  Boss1* boss = MakeGrenadeBoss();
  engine.RunFrame();
  Hit(boss, 10);
  RunSeconds(0.5f);
  ASSERT_FALSE(GrenadesInFlight().empty());
  NotificationMgr::Instance().PostNotification(Notifications::GameOver);
  EXPECT_TRUE(GrenadesInFlight().empty());
  RunSeconds(6);
  EXPECT_TRUE(GrenadesInFlight().empty()) << "nor a second grenade still to come";
}

// The dog boss lets a dog loose at each point every thorwFreq seconds; the
// level is won only once the boss and all its dogs are dead, with the
// soldier alive.
TEST_F(BossTest, Boss2WinsOnlyWhenItAndEveryDogAreDead) {
  Boss2* boss = MakeBoss<Boss2>();
  // The body goes once the level is won: read it through a handle then.
  eng::Ref<Boss2> body(boss);
  boss->thorwFreq = 1;
  for (float x : {-30.0f, 0.0f, 30.0f}) {
    eng::GameObject* point = eng::GameObject::Create("DogPoint");
    point->transform()->set_position({x, 0, 150});
    boss->dogPoints.push_back(point->transform());
  }
  RunSeconds(1.1f);
  ASSERT_EQ(boss->dogs.size(), 3u);
  std::vector<BossDog*> pack;
  for (auto& dog : boss->dogs) pack.push_back(dog->GetComponent<BossDog>());
  for (BossDog* dog : pack) ASSERT_NE(dog, nullptr);
  boss->thorwFreq = 1000;
  Hit(boss, 100);
  EXPECT_FALSE(boss->enemyAlive);
  EXPECT_TRUE(boss->isDie);
  RunSeconds(0.5f);
  EXPECT_EQ(wins, 0) << "three dogs still run";
  pack[0]->EnemyGetHit(1, nullptr, {0, 0, 1}, 1, false);
  eng::Destroy(pack[1]->gameObject());
  RunSeconds(0.5f);
  EXPECT_EQ(wins, 0) << "one dog still runs";
  EXPECT_EQ(boss->dogs.size(), 1u);
  RunSeconds(4);
  EXPECT_EQ(wins, 0) << "the dead boss's body stays and keeps checking";
  pack[2]->EnemyGetHit(1, nullptr, {0, 0, 1}, 1, true);
  RunSeconds(0.2f);
  EXPECT_EQ(wins, 1);
  if (body) EXPECT_TRUE(body->isWin);
  RunSeconds(1);
  EXPECT_EQ(wins, 1);
}

TEST_F(BossTest, Boss2WithoutDogsWinsAtItsDeathButNotOverADeadSoldier) {
  for (bool soldierAlive : {true, false}) {
    SCOPED_TRACE(soldierAlive ? "soldier alive" : "soldier dead");
    wins = 0;
    status->InitPlayerInfo();
    Boss2* boss = MakeBoss<Boss2>();
    engine.RunFrame();
    if (!soldierAlive) status->PlayerGetHit(1000);
    Hit(boss, 100);
    RunSeconds(0.2f);
    EXPECT_EQ(wins, soldierAlive ? 1 : 0);
    eng::Destroy(root);
    engine.RunFrame();
    TimeScaleMgr::SetTimeScaleNormal();
  }
}

// The third boss: two groups, each of a turret and one shooting unit. The
// level is won one second (plus at most one check period) after the last
// unit's body is removed, not before, and once.
TEST_F(BossTest, Boss3WinsOneSecondAfterItsLastGroupIsCleared) {
  eng::GameObject* fight = eng::GameObject::Create("Boss3");
  std::vector<Boss3*> units;
  for (int g = 0; g < 2; ++g) {
    eng::GameObject* group = eng::GameObject::Create("Group");
    group->transform()->SetParent(fight->transform(), false);
    group->AddComponent<Boss3SingleDieCheck>();
    eng::GameObject::Create("Turret")->transform()->SetParent(group->transform(), false);
    units.push_back(MakeBoss<Boss3>({g * 4.0f, 0, 20}, group->transform()));
  }
  Boss3WinCheck* check = fight->AddComponent<Boss3WinCheck>();
  engine.RunFrame();
  ASSERT_EQ(check->boss3SingleDieChecks.size(), 2u);
  EXPECT_FLOAT_EQ(units[0]->enemyHealth, 100);
  Hit(units[0], 100);
  RunSeconds(5);
  EXPECT_TRUE(check->boss3SingleDieChecks[0]->isDie()) << "a group with only its turret left is cleared";
  EXPECT_FALSE(check->boss3SingleDieChecks[1]->isDie());
  EXPECT_EQ(wins, 0);
  eng::Ref<eng::GameObject> last = units[1]->gameObject();
  Hit(units[1], 100);
  while (last) engine.RunFrame();
  const double cleared = eng::Time::time();
  while (wins == 0 && eng::Time::time() < cleared + 5) engine.RunFrame();
  EXPECT_EQ(wins, 1);
  const double after = eng::Time::time() - cleared;
  EXPECT_GE(after, Boss3WinCheck::kWinDelay);
  EXPECT_LE(after, Boss3WinCheck::kWinDelay + check->freq + 0.05);
  RunSeconds(3);
  EXPECT_EQ(wins, 1);
}

// A boss level's stop stays closed for the boss in reach of it until that
// boss's win is posted, whatever its quota says; a boss beyond reach belongs
// to another stop.
TEST_F(BossTest, TheBossStopOpensOnlyWithTheWinOfTheBossInReach) {
  BossFightHold hold;
  Boss1* far = MakeGrenadeBoss();
  far->transform()->set_position({0, 0, BossFightHold::kReach + 20});
  engine.RunFrame();
  hold.Collect({0, 0, 0});
  EXPECT_FALSE(hold.Holds()) << "the grenadier is beyond the stop's reach";
  far->transform()->set_position({0, 0, 20});
  hold.Collect({0, 0, 0});
  EXPECT_TRUE(hold.Holds());
  Hit(far, 50);
  EXPECT_TRUE(hold.Holds()) << "a wounded boss still holds the stop";
  Hit(far, 100);
  EXPECT_EQ(wins, 1);
  EXPECT_FALSE(hold.Holds());

  eng::GameObject* post = eng::GameObject::Create("Boss3");
  eng::GameObject* group = eng::GameObject::Create("Group");
  group->transform()->SetParent(post->transform(), false);
  group->AddComponent<Boss3SingleDieCheck>();
  Boss3WinCheck* check = post->AddComponent<Boss3WinCheck>();
  engine.RunFrame();
  hold.Collect({0, 0, 0});
  EXPECT_TRUE(hold.Holds());
  while (!check->isWin) engine.RunFrame();
  EXPECT_TRUE(hold.Holds()) << "cleared, but the win is a second away";
  RunSeconds(Boss3WinCheck::kWinDelay + 0.1f);
  EXPECT_EQ(wins, 2);
  EXPECT_FALSE(hold.Holds());
}

}  // namespace
}  // namespace qb

namespace qb {
namespace {

// Each shot's call starts the boss gun's flash over from its first frame,
// whether or not the last flash is still showing.
TEST_F(BossTest, TheMuzzleFlashStartsOverOnEveryShot) {
  eng::GameObject* gun = eng::GameObject::Create("Gun");
  eng::ParticleSystem* flash = eng::GameObject::Create("Flash")->AddComponent<eng::ParticleSystem>();
  flash->transform()->SetParent(gun->transform(), false);
  flash->Stop();
  maikelei* muzzle = gun->AddComponent<maikelei>();
  EXPECT_EQ(muzzle->fireParticle.get(), flash);
  muzzle->MaikeleiFire();
  EXPECT_TRUE(flash->isPlaying());
  RunSeconds(0.3f);
  ASSERT_GT(flash->time(), 0.2f);
  muzzle->MaikeleiFire();
  EXPECT_TRUE(flash->isPlaying());
  EXPECT_LT(flash->time(), 0.05f) << "the running flash went back to its start";
}

TEST_F(BossTest, TheKitKeepsFacingTheCameraAsItMoves) {
  eng::GameObject* camera = eng::GameObject::Create("Camera");
  camera->transform()->set_position({10, 0, 0});
  LookAtCameraKit* kit = eng::GameObject::Create("Sign")->AddComponent<LookAtCameraKit>();
  kit->_mainCamera = camera->transform();
  const std::vector<glm::vec3> places = {{10, 0, 0}, {0, 0, -10}, {0, 10, 0.01f}};
  for (const glm::vec3& at : places) {
    camera->transform()->set_position(at);
    engine.RunFrame();
    const glm::vec3 forward = kit->transform()->forward();
    EXPECT_GT(glm::dot(forward, glm::normalize(at)), 0.999f) << at.x << "," << at.y << "," << at.z;
  }
}

}  // namespace
}  // namespace qb
