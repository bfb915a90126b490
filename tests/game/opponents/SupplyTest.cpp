#include "tests/game/player/FightTestSupport.h"

#include "game/opponents/PrizeTargetStats.h"
#include "game/opponents/Supply.h"
#include "game/profile/PropType.h"
#include "game/profile/TaskName.h"

#include "engine/assets/Resources.h"
#include "engine/physics/Collider.h"

namespace qb::test {
namespace {

// The soldier of a fight with the shipped supply boxes, each standing on a
// spawn point of its own as the spawner makes them.
class SupplyTest : public FightFixture {
 protected:
  void SetUp() override {
    FightFixture::SetUp();
    NotificationMgr& bus = NotificationMgr::Instance();
    bus.RegisterNotification(Notifications::GetMedicBox,
                             NotificationDelegate(this, "medic", [this](NotificationArgs*) { ++medicPosts; }));
    bus.RegisterNotification(Notifications::FinishTask, NotificationDelegate(this, "tasks", [this](NotificationArgs* a) {
                               if (a->Param<TaskName>(0) == TaskName::UseMedical) ++medicTasks;
                             }));
  }

  template <class T>
  T* Place(const char* name, glm::vec3 at, BoxMoveType move = BoxMoveType::REST) {
    eng::GameObject* point = eng::GameObject::Create(std::string("Point ") + name);
    point->transform()->set_position(at);
    eng::GameObject* made = eng::Instantiate(eng::Resources::Load<eng::GameObject>(std::string("Prefabs/Supplies/") + name),
                                             at, glm::quat(1, 0, 0, 0), point->transform());
    T* box = made->GetComponent<T>();
    box->moveType = move;
    return box;
  }

  // The profile as it is on disk.
  PlayerData Saved() const {
    PlayerData reopened;
    reopened.SetDataFolder(dataFolder.string());
    reopened.Init(PlayerData::kSaveFile);
    return reopened;
  }

  int medicPosts = 0;
  int medicTasks = 0;
};

// A pistol burst (two rounds at one box) pays a money box once: its gold
// (none here) and diamonds go straight into the saved profile, not into the
// level's takings, its coins spray and it goes 1.1 s later.
TEST_F(SupplyTest, ABurstAtAMoneyBoxPaysItsDiamondsOnceIntoTheSavedProfile) {
  Arm(kGlock);
  MoneyBox* box = Place<MoneyBox>("MoneyBox", {1, 1, 10});
  box->SetReward(0, 5);
  engine.RunFrame();
  ASSERT_TRUE(box->gold && box->diamond);
  EXPECT_FALSE(box->gold->isPlaying());
  EXPECT_FALSE(box->diamond->isPlaying());
  EXPECT_EQ(box->gameObject()->tag(), "Supply");
  const std::string goldBefore = PlayerData::Instance().GetPropCount(PropType::Gold);
  const std::string diamondsBefore = PlayerData::Instance().GetPropCount(PropType::Diamond);

  AimAt(box->transform());
  Release();
  ASSERT_TRUE(RunUntil([&] { return box->opened(); }, 120));
  EXPECT_TRUE(box->gold->isPlaying());
  EXPECT_TRUE(box->diamond->isPlaying());
  EXPECT_FALSE(box->body->activeSelf());
  EXPECT_FALSE(box->bodyLight->activeSelf());
  EXPECT_FALSE(box->GetComponent<eng::Collider>()->enabled());
  engine.RunFrames(20);
  EXPECT_GE(FightStats::Get().shots, 2) << "both rounds of the burst flew";

  PlayerData saved = Saved();
  EXPECT_EQ(saved.GetPropCount(PropType::Gold), goldBefore);
  EXPECT_EQ(std::stoll(saved.GetPropCount(PropType::Diamond)), std::stoll(diamondsBefore) + 5);
  EXPECT_EQ(PlayerData::Instance().GetPropCount(PropType::Diamond), saved.GetPropCount(PropType::Diamond));
  EXPECT_EQ(status->reward_Diamond, 0u);
  const eng::Ref<MoneyBox> left = box;
  engine.RunSeconds(0.7);
  EXPECT_TRUE(left);
  engine.RunSeconds(0.5);
  EXPECT_FALSE(left);
}

// Gold and diamonds each paid only when the point gives some.
TEST_F(SupplyTest, AMoneyBoxPaysWhatItsPointGives) {
  struct Case {
    int gold, diamond;
  };
  WorldObjectStats::Get().Reset();
  for (const Case c : {Case{75, 0}, Case{100, 2}, Case{0, 0}}) {
    SCOPED_TRACE(std::to_string(c.gold) + " gold, " + std::to_string(c.diamond) + " diamonds");
    const long long gold = std::stoll(PlayerData::Instance().GetPropCount(PropType::Gold));
    const long long diamonds = std::stoll(PlayerData::Instance().GetPropCount(PropType::Diamond));
    MoneyBox* box = Place<MoneyBox>("MoneyBox", {0, 1, 8});
    box->SetReward(c.gold, c.diamond);
    engine.RunFrame();
    box->GetShot();
    PlayerData saved = Saved();
    EXPECT_EQ(std::stoll(saved.GetPropCount(PropType::Gold)), gold + c.gold);
    EXPECT_EQ(std::stoll(saved.GetPropCount(PropType::Diamond)), diamonds + c.diamond);
  }
  const WorldObjectStats& stats = WorldObjectStats::Get();
  EXPECT_EQ(stats.moneyBoxes, 3);
  EXPECT_EQ(stats.boxGold, 175);
  EXPECT_EQ(stats.boxDiamonds, 2);
}

// A shot medic box heals the wounded soldier to full, counts for the task
// and is gone at once.
TEST_F(SupplyTest, AShotMedicBoxHealsTheSoldierToFull) {
  Arm(kGlock);
  MedicBox* box = Place<MedicBox>("MedicBox", {-1, 1, 9});
  engine.RunFrame();
  status->PlayerGetHit(status->playerMaxHp / 2);
  ASSERT_LT(status->playerCurrentHP, status->playerMaxHp);
  const eng::Ref<MedicBox> left = box;
  AimAt(box->transform());
  Release();
  ASSERT_TRUE(RunUntil([&] { return !left; }, 120));
  engine.RunFrames(20);
  EXPECT_EQ(status->playerCurrentHP, status->playerMaxHp);
  EXPECT_EQ(medicPosts, 1) << "the burst's second round finds no box";
  EXPECT_EQ(medicTasks, 1);
}

// A bobbing box rises 0.3 above its point and comes back, for ever; a
// resting one stays on its point.
TEST_F(SupplyTest, ABobbingBoxRisesAndFallsAndAStillOneStays) {
  MedicBox* bobbing = Place<MedicBox>("MedicBox", {0, 0.6f, 10}, BoxMoveType::YOYO);
  MoneyBox* still = Place<MoneyBox>("MoneyBox", {3, 0.6f, 10}, BoxMoveType::REST);
  // The spawner's points face along the road.
  bobbing->transform()->parent()->set_eulerAngles({0, 90, 0});
  engine.RunFrame();
  const glm::vec3 start = bobbing->transform()->position();
  float lowest = 10, highest = -10, stillMoved = 0, aside = 0;
  for (int frame = 0; frame < 60 * 4; ++frame) {
    engine.RunFrame();
    const float y = bobbing->transform()->position().y;
    lowest = std::min(lowest, y);
    highest = std::max(highest, y);
    stillMoved = std::max(stillMoved, std::abs(still->transform()->position().y - 0.6f));
    const glm::vec3 at = bobbing->transform()->position();
    aside = std::max(aside, glm::length(glm::vec2(at.x - start.x, at.z - start.z)));
  }
  EXPECT_LT(aside, 1e-5f) << "it only moves up and down";
  EXPECT_NEAR(lowest, 0.6f, 0.02f);
  EXPECT_NEAR(highest, 0.9f, 0.02f);
  EXPECT_TRUE(bobbing->movement.IsActive());
  EXPECT_EQ(stillMoved, 0.0f);
  EXPECT_FALSE(still->movement.IsActive());
}

}  // namespace
}  // namespace qb::test
