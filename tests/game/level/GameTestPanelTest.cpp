/*
 * Drives the developer panel GameTest through its own operations on a bare object, without the
 * level scene. The tests that press its buttons first set GameConfig::devPanel, then build the
 * panel and call its methods. Results are read from three places: the PlayerData singleton, a
 * second PlayerData loaded from the test's folder, and notifications heard on the bus.
 */
#include "LevelTestSupport.h"

#include "game/core/app/GameConfig.h"
#include "game/level/GameTest.h"
#include "game/profile/PropType.h"

#include "engine/ui/Text.h"

namespace qb::test {
namespace {

class GameTestPanelTest : public LevelTest {
 protected:
  void TearDown() override {
    // The flag is static and outlives the test, so a panel built by a later test would show if it
    // stayed on.
    GameConfig::devPanel = false;
    LevelTest::TearDown();
  }
  GameTest* Panel() {
    eng::GameObject* object = eng::GameObject::Create("GameTest");
    box = eng::GameObject::Create("Level", object->transform())->AddComponent<eng::Text>();
    GameTest* panel = object->AddComponent<GameTest>();
    // The text box is wired only after AddComponent returns, so OnClickTiaoguan must not be called
    // before this.
    panel->tiaoguan = box;
    return panel;
  }
  eng::Text* box = nullptr;
};

// The flag has to be set before Panel(): the second panel is built anew instead of expecting the
// first to appear.
TEST_F(GameTestPanelTest, ThePanelShowsOnlyWithTheDevOption) {
  EXPECT_FALSE(Panel()->gameObject()->activeSelf());
  GameConfig::devPanel = true;
  EXPECT_TRUE(Panel()->gameObject()->activeSelf());
}

TEST_F(GameTestPanelTest, ALevelOutsideTheShippedLevelsStartsLevelOne) {
  GameConfig::devPanel = true;
  GameTest* panel = Panel();
  struct Case {
    std::string typed;
    int nowLevel;
  };
  // 51 is the last level accepted. One panel runs the cases in order, so "52" right after "51"
  // shows that a refused number goes back to 1 and does not keep the previous level.
  for (const Case& c : {Case{"80", 1}, Case{"0", 1}, Case{"abc", 1}, Case{"12", 12}, Case{"51", 51}, Case{"52", 1}, Case{"75", 1}}) {
    box->set_text(c.typed);
    panel->OnClickTiaoguan();
    EXPECT_EQ(PlayerData::Instance().my_GameData.NowLevel, c.nowLevel) << c.typed;
    // Reads the save file afresh, so a level changed only in memory fails here.
    PlayerData reopened;
    reopened.SetDataFolder(folder.string());
    reopened.Init(PlayerData::kSaveFile);
    EXPECT_EQ(reopened.my_GameData.NowLevel, c.nowLevel) << "saved";
  }
}

TEST_F(GameTestPanelTest, TheButtonsReachTheGameThroughTheBus) {
  GameConfig::devPanel = true;
  GameTest* panel = Panel();
  std::map<std::string, int> heard;
  NotificationMgr& bus = NotificationMgr::Instance();
  for (const char* name : {Notifications::NoEnemiesLeft, Notifications::GameWin, Notifications::GameOver})
    bus.RegisterNotification(name, NotificationDelegate(this, std::string("panel ") + name, [&heard, name](NotificationArgs*) { ++heard[name]; }));
  // Starts on a different task than the one expected, so the check below passes only if the
  // notification delivered its arguments.
  TaskName task = TaskName::KillEnemies;
  std::int64_t amount = 0;
  bus.RegisterNotification(Notifications::FinishTask, NotificationDelegate(this, "panel task", [&](NotificationArgs* args) {
                             task = args->Param<TaskName>(0);
                             amount = args->Param<std::int64_t>(1);
                           }));
  // Sent by method name, which also proves EndStop can be found that way.
  EXPECT_EQ(panel->gameObject()->SendMessage("EndStop"), 1);
  panel->Win();
  panel->GameOver();
  panel->taskVal = 4;
  panel->FinishTask();
  EXPECT_EQ(heard[Notifications::NoEnemiesLeft], 1);
  EXPECT_EQ(heard[Notifications::GameWin], 1);
  EXPECT_EQ(heard[Notifications::GameOver], 1);
  EXPECT_EQ(task, TaskName::CollectGuns);
  EXPECT_EQ(amount, 4);
  // The delegates hold references to this test's locals and the bus outlives them, so they must go
  // before the test returns. Owner and key identify each one; the callback can be empty.
  for (const char* name : {Notifications::NoEnemiesLeft, Notifications::GameWin, Notifications::GameOver})
    bus.UnRegisterNotification(NotificationDelegate(this, std::string("panel ") + name, {}));
  bus.UnRegisterNotification(NotificationDelegate(this, "panel task", {}));
}

TEST_F(GameTestPanelTest, CurrencyButtonsSetTheProfileAndSave) {
  GameConfig::devPanel = true;
  GameTest* panel = Panel();
  panel->type = static_cast<int>(PropType::Diamond);
  panel->dataVal1 = 4321;
  panel->Prop1();
  EXPECT_EQ(PlayerData::Instance().GetPropCount(PropType::Diamond), "4321");
  panel->Prop2();
  PlayerData reopened;
  reopened.SetDataFolder(folder.string());
  reopened.Init(PlayerData::kSaveFile);
  // Prop2 sets both currencies, replacing the 4321 diamonds Prop1 had set.
  EXPECT_EQ(reopened.GetPropCount(PropType::Gold), "100000");
  EXPECT_EQ(reopened.GetPropCount(PropType::Diamond), "100000");

  // Removes the save together with its backup.
  panel->t1();
  EXPECT_FALSE(std::filesystem::exists(folder / PlayerData::kSaveFile));
  EXPECT_FALSE(std::filesystem::exists(folder / (std::string(PlayerData::kSaveFile) + ".bak")));
}

}  // namespace
}  // namespace qb::test
