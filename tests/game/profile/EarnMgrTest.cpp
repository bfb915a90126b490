#include "ProfileTestSupport.h"

#include "engine/core/GameObject.h"
#include "game/profile/EarnMgr.h"

namespace qb {
namespace {

class EarnMgrTest : public test::ProfileTest {
 protected:
  // A profile closed 100 s ago earning 5 a second, with gold left in the
  // safe box from the last run.
  void SetUpLastRun(uint64_t offline, uint64_t online) {
    player().Init(PlayerData::kSaveFile);
    player().SaveSecondEarning("5");
    player().RegistEarningData();
    player().my_GameData.offlineEarning = offline;
    player().my_GameData.onlineEarning = online;
    ASSERT_TRUE(player().SaveData());
    calendar->Set(test::kMorning + 100, test::kChinaOffset);
    Restart();
  }

  EarnMgr* MakeEarnMgr() { return eng::GameObject::Create("AppStart")->AddComponent<EarnMgr>(); }

  GameData& data() { return player().my_GameData; }

  uint64_t SavedOnline() {
    return nlohmann::json::parse(ReadSave())[PlayerData::kSaveFile]["onlineEarning"].get<uint64_t>();
  }
};

TEST_F(EarnMgrTest, ANewProfileStartsWithAnEmptySafeBoxAndCreatesItsKeys) {
  player().Init(PlayerData::kSaveFile);
  MakeEarnMgr();
  EXPECT_EQ(data().offlineEarning, 0u);
  EXPECT_EQ(data().onlineEarning, 0u);
  EXPECT_EQ(player().Load<std::string>(PlayerData::secEarning, ""), "0");
  EXPECT_TRUE(player().store_file.Has(PlayerData::offline_time));
  EXPECT_TRUE(std::filesystem::exists(SavePath()));
}

TEST_F(EarnMgrTest, TimeAwayIsAddedToTheGoldStillInTheSafeBox) {
  SetUpLastRun(20, 70);
  MakeEarnMgr();
  EXPECT_EQ(data().offlineEarning, 520u);
  EXPECT_EQ(data().onlineEarning, 570u);
  EXPECT_EQ(SavedOnline(), 570u);
}

TEST_F(EarnMgrTest, AClockSetBackAddsNothingAndTakesNothing) {
  SetUpLastRun(20, 70);
  calendar->Set(test::kMorning - 7200, test::kChinaOffset);
  MakeEarnMgr();
  EXPECT_EQ(data().offlineEarning, 20u);
  EXPECT_EQ(data().onlineEarning, 70u);
}

TEST_F(EarnMgrTest, MadeAgainItKeepsWhatTheSafeBoxHolds) {
  SetUpLastRun(0, 0);
  EarnMgr* first = MakeEarnMgr();
  engine.RunFrames(130);  // two earning steps
  ASSERT_EQ(data().onlineEarning, 500u + 10u);
  eng::Destroy(first->gameObject());
  engine.RunFrame();
  MakeEarnMgr();
  // The pot grows by the seconds since the last note (2 here, never more
  // than 3); the rest of the box is kept.
  EXPECT_EQ(data().offlineEarning, 510u);
  EXPECT_EQ(data().onlineEarning, 520u);
}

TEST_F(EarnMgrTest, EarnsOneSecondsWorthPerStepAndNotesTheTimeEveryThreeSeconds) {
  SetUpLastRun(0, 0);
  MakeEarnMgr();
  const uint64_t start = data().onlineEarning;
  const std::string noted = player().Load<std::string>(PlayerData::offline_time, "");
  engine.RunFrames(60);  // exactly 1 s: not more than a second yet
  EXPECT_EQ(data().onlineEarning, start);
  engine.RunFrame();
  EXPECT_EQ(data().onlineEarning, start + 5);
  EXPECT_EQ(SavedOnline(), start + 5);
  EXPECT_EQ(player().Load<std::string>(PlayerData::offline_time, ""), noted);
  engine.RunFrames(125);  // past 3 s
  EXPECT_EQ(data().onlineEarning, start + 15);
  EXPECT_NE(player().Load<std::string>(PlayerData::offline_time, ""), noted);

  // Closing now and coming back 20 minutes later fills the pot to ten minutes.
  Restart();
  calendar->Set(test::kMorning + 100 + 20 * 60, test::kChinaOffset);
  EXPECT_EQ(player().GetOfflineEarning(), 3000u);
}

TEST_F(EarnMgrTest, AGameClosedAtOnceDoesNotPayItsTimeAwayTwice) {
  SetUpLastRun(0, 0);
  MakeEarnMgr();
  ASSERT_EQ(data().offlineEarning, 500u);
  engine.RunFrames(60);
  ASSERT_TRUE(player().SaveData());
  calendar->Set(test::kMorning + 100 + 40, test::kChinaOffset);
  Restart();
  EXPECT_EQ(player().GetOfflineEarning(), 500u + 40u * 5u);
}

TEST_F(EarnMgrTest, ALongFrameGapEarnsOneStep) {
  SetUpLastRun(0, 0);
  EarnMgr* mgr = MakeEarnMgr();
  const uint64_t start = data().onlineEarning;
  mgr->earnTime -= 30;
  engine.RunFrame();
  EXPECT_EQ(data().onlineEarning, start + 5);
}

}  // namespace
}  // namespace qb
