#include "tests/game/player/FightTestSupport.h"

#include "game/core/events/SceneName.h"
#include "game/core/events/Tags.h"
#include "game/level/SpawnPoint.h"
#include "game/opponents/PrizeTarget.h"
#include "game/profile/TaskName.h"

#include "engine/assets/Resources.h"
#include "engine/core/SceneManager.h"

#include <glm/gtc/quaternion.hpp>

namespace qb::test {
namespace {

// The soldier of a fight with the shipped prize targets; the rewards
// posted and the targets reported to the tasks are recorded.
class PrizeTargetTest : public FightFixture {
 protected:
  void SetUp() override {
    FightFixture::SetUp();
    NotificationMgr& bus = NotificationMgr::Instance();
    bus.RegisterNotification(Notifications::GetReward, NotificationDelegate(this, "reward", [this](NotificationArgs* a) {
                               const std::string* text = a->Param<const std::string*>(0);
                             rewards.push_back(text ? *text : std::string());
                             }));
    bus.RegisterNotification(Notifications::GetTreasure,
                             NotificationDelegate(this, "treasure", [this](NotificationArgs*) { ++treasures; }));
    bus.RegisterNotification(Notifications::FinishTask, NotificationDelegate(this, "tasks", [this](NotificationArgs* a) {
                               if (a->Param<TaskName>(0) == TaskName::ShootPrizeTarget) ++targetTasks;
                             }));
  }

  template <class T>
  T* Place(const char* name, glm::vec3 at) {
    eng::GameObject* made = eng::Instantiate(eng::Resources::Load<eng::GameObject>(std::string("Prefabs/PrizeTargets/") + name));
    made->transform()->set_position(at);
    made->transform()->set_eulerAngles({0, 180, 0});
    return made->GetComponent<T>();
  }

  std::vector<std::string> rewards;
  int treasures = 0;
  int targetTasks = 0;
};

// Hits on a fresh target, from the template as shipped, and the hit after
// which it is destroyed (0: it survives them all).
struct HitCase {
  const char* what;
  float hp;  // set on the target before the hits; negative keeps the table's
  std::vector<float> hits;
  int destroyedBy;
};

class PrizeTargetHitTest : public PrizeTargetTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(PrizeTargetHitTest, TheHitThatEmptiesTheHitPointsDestroysTheTargetOnce) {
  const HitCase& c = GetParam();
  NormalTarget* target = Place<NormalTarget>("NormalTarget", {4, 0, 14});
  engine.RunFrame();
  EXPECT_EQ(target->targetHP, 30.0f) << "the normal target takes the blood of row 0";
  if (c.hp >= 0) target->InitTargetHp(c.hp);
  for (std::size_t i = 0; i < c.hits.size(); ++i) {
    target->TargetGetHit(c.hits[i]);
    const bool destroyed = c.destroyedBy > 0 && static_cast<int>(i) + 1 >= c.destroyedBy;
    EXPECT_EQ(target->targetAlive, !destroyed) << "after hit " << i + 1;
  }
  const std::size_t expected = c.destroyedBy > 0 ? 1 : 0;
  EXPECT_EQ(rewards.size(), expected);
  EXPECT_EQ(targetTasks, static_cast<int>(expected));
  if (c.destroyedBy > 0) EXPECT_EQ(target->targetHP, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Hits, PrizeTargetHitTest,
    ::testing::Values(HitCase{"blood 30: 20 then 20", -1, {20, 20, 20}, 2}, HitCase{"exactly its hit points", -1, {30}, 1},
                      HitCase{"20 and 9 leave 1", -1, {20, 9}, 0},
                      HitCase{"already at 0: the first hit, even of nothing", 0, {0, 5}, 1}),
    [](const ::testing::TestParamInfo<HitCase>& info) { return "Case" + std::to_string(info.index); });

// A pistol burst at the shipped normal target: the first round breaks it
// into falling fragments and a burst of coins, pays row 0's reward into the
// level's takings once and the target goes two seconds later.
TEST_F(PrizeTargetTest, APistolBurstBreaksTheNormalTargetIntoFallingFragments) {
  Arm(kGlock);
  NormalTarget* target = Place<NormalTarget>("NormalTarget", {3, 0, 12});
  engine.RunFrame();
  ASSERT_GE(target->my_Rigbody.size(), 2u);
  for (auto& fragment : target->my_Rigbody) EXPECT_TRUE(fragment->isKinematic());
  ASSERT_TRUE(target->eff_Gold);
  EXPECT_FALSE(target->eff_Gold->activeSelf());
  ASSERT_TRUE(target->eff_Bodylight);
  EXPECT_TRUE(target->eff_Bodylight->isEmitting());
  eng::Transform* fragment = target->my_Rigbody[0]->transform();
  EXPECT_EQ(fragment->gameObject()->tag(), Tags::prizesTarget);
  const float height = fragment->position().y;

  AimAt(fragment);
  Release();
  ASSERT_TRUE(RunUntil([&] { return !target->targetAlive; }, 120));
  for (auto& piece : target->my_Rigbody) EXPECT_FALSE(piece->isKinematic());
  EXPECT_TRUE(target->eff_Gold->activeSelf());
  EXPECT_TRUE(target->eff_Gold->GetComponent<eng::ParticleSystem>()->isPlaying());
  EXPECT_FALSE(target->eff_Bodylight->isEmitting());
  engine.RunSeconds(1.0);
  EXPECT_LT(fragment->position().y, height - 0.3f) << "the fragments fall";
  EXPECT_EQ(rewards, std::vector<std::string>{"Gold,100"}) << "the burst's second round finds it broken";
  EXPECT_EQ(status->reward_Gold, 100u);
  EXPECT_EQ(targetTasks, 1);
  EXPECT_TRUE(target->gameObject()->activeSelf());
  engine.RunSeconds(1.1);
  EXPECT_FALSE(target->gameObject()->activeSelf());
}

// The pop-up target lies flat and unhittable until the soldier stands at its
// action point, rises in half a second, and once shot falls and goes,
// leaving its coins behind.
TEST_F(PrizeTargetTest, ThePopUpTargetRisesWhenTheSoldierArrivesAndFallsWhenShot) {
  Arm(kGlock);
  PopTarget* target = Place<PopTarget>("PopTarget", {-3, 0, 12});
  target->actionPos = {0, 0, 5};
  engine.RunFrame();
  ASSERT_TRUE(target->targetBody);
  EXPECT_EQ(target->targetBody->tag(), Tags::untagged);
  EXPECT_EQ(target->targetHP, 30.0f) << "row 1's blood";
  RunRealSeconds(0.6);
  const glm::vec3 up = target->transform()->rotation() * glm::vec3(0, 1, 0);
  EXPECT_LT(std::abs(up.y), 0.05f) << "lying flat";

  soldier->transform()->set_position({0, 0, 4.85f});
  RunRealSeconds(0.3);
  EXPECT_FALSE(target->isAction) << "0.15 short of the action point is not there";
  soldier->transform()->set_position({0, 0, 4.95f});
  engine.RunFrame();
  EXPECT_TRUE(target->isAction);
  EXPECT_EQ(target->targetBody->tag(), Tags::untagged) << "not while rising";
  RunRealSeconds(0.6);
  EXPECT_EQ(target->targetBody->tag(), Tags::prizesTarget);
  const glm::vec3 standing = target->transform()->rotation() * glm::vec3(0, 1, 0);
  EXPECT_GT(standing.y, 0.99f);

  AimAt(target->targetBody->transform());
  Release();
  ASSERT_TRUE(RunUntil([&] { return !target->targetAlive; }, 120));
  EXPECT_EQ(rewards, std::vector<std::string>{"Gold,200"});
  EXPECT_EQ(targetTasks, 1);
  ASSERT_TRUE(target->eff_Gold);
  EXPECT_EQ(target->eff_Gold->transform()->parent(), nullptr) << "the coins stay where the target stood";
  EXPECT_TRUE(target->eff_Gold->activeSelf());
  RunRealSeconds(0.6);
  EXPECT_FALSE(target->gameObject()->activeSelf()) << "gone once it has fallen";
  EXPECT_TRUE(target->eff_Gold->activeInHierarchy());
}

// The chest keeps its template's hit points whatever the table says; opened
// it shrinks away, pays row 2 and counts as a treasure for the win screen.
TEST_F(PrizeTargetTest, TheTreasureKeepsItsOwnHitPointsAndPaysTheGiftWhenOpened) {
  Struct_PrizeTarget::Clear();
  ParseTableText<Struct_PrizeTarget>("0#NormalTarget#Gold,100#30#\n1#PopTarget#Gold,200#30#\n2#Treasure#Gold,300,Diamond,10#5#\n");
  Treasure* chest = Place<Treasure>("Treasure", {2, 0, 10});
  engine.RunFrame();
  EXPECT_EQ(chest->targetHP, 60.0f) << "the template's, not the row's 5";
  chest->TargetGetHit(30);
  EXPECT_TRUE(chest->targetAlive);
  EXPECT_EQ(treasures, 0);
  chest->TargetGetHit(30);
  EXPECT_FALSE(chest->targetAlive);
  EXPECT_EQ(rewards, std::vector<std::string>{"Gold,300,Diamond,10"});
  EXPECT_EQ(treasures, 1);
  EXPECT_EQ(status->reward_Treasure, 1);
  EXPECT_EQ(status->reward_Gold, 300u);
  EXPECT_EQ(status->reward_Diamond, 10u);
  EXPECT_EQ(targetTasks, 0) << "a chest is no shot target";
  TimeScaleMgr::SetTimeScale(0.1f);
  RunRealSeconds(0.3);
  EXPECT_LT(chest->transform()->localScale().x, 0.6f) << "shrinks on real time, slow motion or not";
  RunRealSeconds(0.3);
  EXPECT_FALSE(chest->gameObject()->activeSelf());
}

// The first three levels, built in the level scene as the game builds them,
// place their prize targets but no treasure, and end with no weapon upgrade
// or shop: those screens come later.
using FirstLevels = GameFixture;

TEST_F(FirstLevels, PlaceTargetsButNoTreasure) {
  int targets = 0;
  for (int level = 1; level <= 3; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    const Struct_Level* row = Struct_Level::Row(static_cast<std::size_t>(level - 1));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Weapon_upgrade, 0u);
    EXPECT_EQ(row->isShop, 0u);
    PlayerData::Instance().my_GameData.NowLevel = level;
    GameMgr::Instance()->OpenGameView();
    ASSERT_TRUE(eng::SceneManager::LoadScene(SceneName::s_GameScene));
    engine.RunFrames(5);
    EXPECT_TRUE(eng::FindObjectsOfType<Treasure>(true).empty());
    for (SpawnPoint* point : eng::FindObjectsOfType<SpawnPoint>(true))
      EXPECT_NE(point->prizesTargetType == PrizesTargetType::Treasure && point->type == SpawnType::PRIZE_TARGET, true)
          << point->gameObject()->name();
    targets += static_cast<int>(eng::FindObjectsOfType<PrizeTarget>(true).size());
  }
  EXPECT_GE(targets, 3) << "levels 1 to 3 do have targets to shoot";
}

}  // namespace
}  // namespace qb::test
