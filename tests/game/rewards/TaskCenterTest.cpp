/*
 * Checks how TaskCenter builds its entries from the task table, counts the reports posted on the
 * notification bus and carries progress through the profile. The fixture parses a small table and
 * opens an empty profile; a test then calls StartCentre, because entries and the bus handler come
 * from Init. Reports go out through the static FinishTask or straight over the bus, and results
 * are read back as TaskData by name and type. RestartGame replaces both the centre and the
 * profile, so what a test finds afterwards has come through the save file.
 */
#include "../profile/ProfileTestSupport.h"

#include "game/config/TableLoader.h"
#include "game/config/Tables.h"
#include "game/rewards/TaskCenter.h"

namespace qb {
namespace {

// id#sub_id(task type)#type(task name)#taskName#needCount#icon#prop_id#rewardCount
constexpr const char* kTasks =
    "1#4#1#Kill 500 enemies#500#Task_Diamond#2#50#\n"
    "2#4#11#Make 200 head shots#200#Task_Diamond#2#60#\n"
    "3#4#2#Collect 100,000 gold#100000#Task_Diamond#2#80#\n"
    "4#4#7#Spend 50,000 gold#50000#Task_Diamond#2#50#\n"
    "5#4#8#Spend 1,000 diamonds#1000#Task_Gold#1#10000#\n"
    "6#4#102#Fire 20,000 bullets#20000#Task_Gold#1#8000#\n";

// The names given to InitInstantTask at a level start. KillEnemies, HeadShot and UseBulletCount
// also have rows in kTasks, so they can hold two entries at once; the other six can have a level
// counter alone.
const std::vector<TaskName> kLevelTasks = {TaskName::KillEnemies,  TaskName::HeadShot,   TaskName::ShootExploder,
                                           TaskName::UseAK,        TaskName::TripleKill, TaskName::HitCount,
                                           TaskName::UseSkill,     TaskName::ShootPrizeTarget,
                                           TaskName::UseBulletCount};

class TaskCenterTest : public test::ProfileTest {
 protected:
  void SetUp() override {
    // The base SetUp has to run first: it empties the folder and points a fresh profile at it,
    // which Init then opens.
    test::ProfileTest::SetUp();
    LoadTasks(kTasks);
    player().Init(PlayerData::kSaveFile);
  }
  void TearDown() override {
    // The rows are held statically and outlive the fixture, so they are cleared here to keep them
    // out of the next test.
    Struct_Task::Clear();
    test::ProfileTest::TearDown();
  }

  void LoadTasks(const std::string& text) {
    // Clearing first lets a test put its own table in place of the one from SetUp without mixing
    // rows.
    Struct_Task::Clear();
    ParseTableText<Struct_Task>(text);
  }

  // May be called repeatedly in one test: Init runs again on the current instance and takes up
  // whatever table is loaded by then.
  TaskCenter& StartCentre() {
    TaskCenter* centre = TaskCenter::Instance();
    centre->Init();
    return *centre;
  }

  // The game closes and starts again: the profile from disk, a new centre.
  TaskCenter& RestartGame() {
    // The frame after Destroy lets the old centre go and drop its handler before the profile under
    // it is replaced.
    eng::Destroy(TaskCenter::Instance()->gameObject());
    engine.RunFrame();
    Restart();
    return StartCentre();
  }

  // Gives -1 for a missing entry, so that it cannot pass for an entry whose count is still 0.
  int64_t Count(TaskCenter& centre, TaskName name, TaskType type = TaskType::Achievement) {
    TaskData* data = centre.GetTaskData(name, type);
    return data ? data->now_count : -1;
  }
};

TEST_F(TaskCenterTest, EveryTaskRowIsAnAchievementEntryNumberedByItsRow) {
  TaskCenter& centre = StartCentre();
  EXPECT_EQ(centre.GetTaskID(TaskName::KillEnemies, TaskType::Achievement), 1);
  EXPECT_EQ(centre.GetTaskID(TaskName::UseBulletCount, TaskType::Achievement), 6);
  // An id of 0 means that there is no entry for this name and type; the rows here count from 1.
  EXPECT_EQ(centre.GetTaskID(TaskName::KillEnemies, TaskType::Daily), 0);
  EXPECT_EQ(centre.GetNeedCount(TaskName::HeadShot, TaskType::Achievement), 200);
  EXPECT_EQ(centre.taskDataMap.size(), 6u);
  EXPECT_TRUE(centre.savedDataMap.empty());
}

TEST_F(TaskCenterTest, TheShippedTaskTablesRegisterEveryRow) {
  for (const char* folder : {"CSV_US", "CSV_US2", "CSV_CN2"}) {
    std::ifstream in(std::string(QB_SOURCE_DIR) + "/assets/" + folder + "/task.csv");
    ASSERT_TRUE(in) << folder;
    std::stringstream text;
    text << in.rdbuf();
    LoadTasks(text.str());
    // Without this an unreadable table would pass, since the comparison below would find 0 entries
    // for 0 rows.
    ASSERT_GT(Struct_Task::Count(), 0u) << folder;
    eng::LogCapture log;
    TaskCenter& centre = StartCentre();
    EXPECT_EQ(log.CountAt(eng::LogLevel::Warning), 0) << folder;
    std::size_t entries = 0;
    // The map is keyed by name and then by type, so rows are counted by adding up the inner maps.
    for (const auto& [name, types] : centre.taskDataMap) entries += types.size();
    EXPECT_EQ(entries, Struct_Task::Count()) << folder;
  }
}

TEST_F(TaskCenterTest, RowsThatCannotBeRegisteredAreSkippedAndLogged) {
  LoadTasks(
      "1#4#1#Kill 500 enemies#500#Task_Diamond#2#50#\n"
      "2#4#1#Kill 900 enemies#900#Task_Diamond#2#90#\n"
      "3#1#11#Daily head shots#20#Task_Gold#1#100#\n"
      "4#4#11#Make 200 head shots#200#Task_Diamond#2#60#\n");
  // The capture starts before the centre does, because the skipped rows are logged during Init.
  eng::LogCapture log;
  TaskCenter& centre = StartCentre();
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning,
                           "task.csv row 2: task KillEnemies with type 4 is already registered by row 1; the task is skipped"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning,
                           "task.csv row 3: task type 1 is not an achievement (4); the task is skipped"));
  EXPECT_EQ(centre.GetTaskID(TaskName::KillEnemies, TaskType::Achievement), 1);
  // Entries keep the id of their own row: head shots stay 4 although rows 2 and 3 were skipped.
  EXPECT_EQ(centre.GetTaskID(TaskName::HeadShot, TaskType::Achievement), 4);
  EXPECT_EQ(centre.GetTaskID(TaskName::HeadShot, TaskType::Daily), 0);
  TaskCenter::FinishTask(TaskName::KillEnemies, 2);
  EXPECT_EQ(Count(centre, TaskName::KillEnemies), 2);
}

TEST_F(TaskCenterTest, ReportsAdvanceTheirNameAndLeaveTheFileAlone) {
  TaskCenter& centre = StartCentre();
  ASSERT_TRUE(player().SaveData());
  // Saved once beforehand so that there is a file to compare with; the reports below must leave it
  // byte for byte the same.
  const std::string onDisk = ReadSave();

  TaskCenter::FinishTask(TaskName::KillEnemies, 1);
  TaskCenter::FinishTask(TaskName::KillEnemies, 4);
  TaskCenter::FinishTask(TaskName::TripleKill, 1);  // no task row: ignored
  // A report with the name alone counts one.
  NotificationMgr::Instance().PostNotificationWithArgs(Notifications::FinishTask, TaskName::HeadShot);
  EXPECT_EQ(Count(centre, TaskName::KillEnemies), 5);
  EXPECT_EQ(Count(centre, TaskName::HeadShot), 1);
  EXPECT_EQ(centre.GetTaskData(TaskName::TripleKill, TaskType::Achievement), nullptr);

  // The profile in memory already holds the new counts, although the file does not.
  EXPECT_EQ(player().LoadTask(), centre.taskDataMap);
  EXPECT_EQ(ReadSave(), onDisk);
}

TEST_F(TaskCenterTest, CurrencyChangesCountTheirTasks) {
  TaskCenter& centre = StartCentre();
  player().AddPropCount(PropType::Gold, "300", 0);
  player().AddPropCount(PropType::Gold, "-500", 0);  // refused: only 300
  player().AddPropCount(PropType::Gold, "-200", 0);
  player().AddPropCount(PropType::Diamond, "40", 0);
  player().AddPropCount(PropType::Diamond, "-15", 0);
  // The refused -500 counts for neither task: 300 is collected by the first change and 200 spent
  // by the last. Of the diamonds only the 15 spent are checked, as the table has no task for
  // collecting them.
  EXPECT_EQ(Count(centre, TaskName::CollectGolds), 300);
  EXPECT_EQ(Count(centre, TaskName::UseGold), 200);
  EXPECT_EQ(Count(centre, TaskName::UseDiamond), 15);
}

TEST_F(TaskCenterTest, AUnregisteredNameIsReportedWhenAskedFor) {
  TaskCenter& centre = StartCentre();
  eng::LogCapture log;
  EXPECT_EQ(centre.GetTaskData(TaskName::UseMedical, TaskType::Achievement), nullptr);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "没有注册此任务：UseMedical"));
  centre.SetFinishTask(TaskName::UseMedical, TaskType::Achievement);
  // The folder began empty, so a missing file shows that SetFinishTask returned without saving.
  EXPECT_FALSE(std::filesystem::exists(SavePath()));
}

TEST_F(TaskCenterTest, ProgressAndTakenRewardsSurviveARestart) {
  TaskCenter& centre = StartCentre();
  TaskCenter::FinishTask(TaskName::HeadShot, 250);
  centre.SetFinishTask(TaskName::HeadShot, TaskType::Achievement);
  // SetFinishTask writes the whole profile; nothing else did.
  TaskCenter& again = RestartGame();
  TaskData* shots = again.GetTaskData(TaskName::HeadShot, TaskType::Achievement);
  ASSERT_NE(shots, nullptr);
  // Row 2, a count of 250 that is not cut down to the needed 200, and the mark that SetFinishTask
  // set to 1.
  EXPECT_EQ(*shots, (TaskData{2, 250, 1}));
}

TEST_F(TaskCenterTest, SavedEntriesOfRemovedRowsAndLevelsAreDropped) {
  TaskCenter& centre = StartCentre();
  centre.InitInstantTask(kLevelTasks);
  TaskCenter::FinishTask(TaskName::KillEnemies, 7);
  TaskCenter::FinishTask(TaskName::UseBulletCount, 30);
  ASSERT_TRUE(player().SaveData());
  // The next version of the game drops the bullet task and moves kills.
  LoadTasks("1#4#11#Make 200 head shots#200#Task_Diamond#2#60#\n"
            "2#4#1#Kill 500 enemies#500#Task_Diamond#2#50#\n");
  TaskCenter& again = RestartGame();
  EXPECT_EQ(again.GetTaskID(TaskName::KillEnemies, TaskType::Achievement), 2);
  // The saved entry is matched by name and not by id: kills keep their 7 while the id moves from 1
  // to 2.
  EXPECT_EQ(Count(again, TaskName::KillEnemies), 7);
  EXPECT_EQ(again.GetTaskData(TaskName::KillEnemies, TaskType::Instant), nullptr);
  // The name is gone altogether, since its achievement row was removed and its level entry is not
  // restored.
  EXPECT_FALSE(again.taskDataMap.contains(TaskName::UseBulletCount));
}

TEST_F(TaskCenterTest, ALevelStartZeroesTheLevelCountersAndKeepsAchievements) {
  TaskCenter& centre = StartCentre();
  TaskCenter::FinishTask(TaskName::KillEnemies, 10);
  // Moves the game clock off zero, so that the check for a begin time above 0 means something.
  engine.RunFrames(30);
  centre.InitInstantTask(kLevelTasks);
  EXPECT_FLOAT_EQ(player().playBeginTime, static_cast<float>(eng::Time::time()));
  EXPECT_GT(player().playBeginTime, 0.0f);
  for (TaskName name : kLevelTasks) {
    TaskData* entry = centre.GetTaskData(name, TaskType::Instant);
    ASSERT_NE(entry, nullptr) << TaskNameText(name);
    EXPECT_EQ(*entry, TaskData{}) << TaskNameText(name);
  }

  // During the level both entries of a name advance together.
  TaskCenter::FinishTask(TaskName::KillEnemies, 3);
  TaskCenter::FinishTask(TaskName::HitCount, 5);
  EXPECT_EQ(Count(centre, TaskName::KillEnemies), 13);
  EXPECT_EQ(Count(centre, TaskName::KillEnemies, TaskType::Instant), 3);
  EXPECT_EQ(Count(centre, TaskName::HitCount, TaskType::Instant), 5);

  // A second level start clears the Instant entries alone; the 13 kills of the achievement, 10
  // before the level and 3 in it, stay.
  centre.InitInstantTask(kLevelTasks);
  EXPECT_EQ(Count(centre, TaskName::KillEnemies), 13);
  EXPECT_EQ(Count(centre, TaskName::KillEnemies, TaskType::Instant), 0);
  EXPECT_EQ(Count(centre, TaskName::HitCount, TaskType::Instant), 0);
  EXPECT_EQ(centre.GetTaskID(TaskName::KillEnemies, TaskType::Achievement), 1);
}

TEST_F(TaskCenterTest, NegativeOrMalformedReportsCountNothing) {
  TaskCenter& centre = StartCentre();
  eng::LogCapture log;
  TaskCenter::FinishTask(TaskName::KillEnemies, -4);
  NotificationMgr::Instance().PostNotificationWithArgs(Notifications::FinishTask, TaskName::KillEnemies,
                                                       std::string("many"));
  NotificationMgr::Instance().PostNotificationWithArgs(Notifications::FinishTask, std::string("KillEnemies"));
  // A panel posting plain integers still counts.
  NotificationMgr::Instance().PostNotificationWithArgs(Notifications::FinishTask, int32_t{1}, int32_t{2});
  EXPECT_EQ(Count(centre, TaskName::KillEnemies), 2);
  // One warning each for the negative count, the text in place of a count and the text in place of
  // a name. The integer pair 1, 2 is taken as two kills without a warning.
  EXPECT_EQ(log.CountAt(eng::LogLevel::Warning), 3);
}

TEST_F(TaskCenterTest, ADestroyedCentreStopsListening) {
  StartCentre();
  // Taken while the centre is listening, so the number includes its own handler.
  const int handlers = NotificationMgr::Instance().HandlerCount(Notifications::FinishTask);
  eng::Destroy(TaskCenter::Instance()->gameObject());
  engine.RunFrame();
  EXPECT_EQ(NotificationMgr::Instance().HandlerCount(Notifications::FinishTask), handlers - 1);
  TaskCenter::FinishTask(TaskName::KillEnemies, 1);
  // Init twice registers once.
  TaskCenter& centre = StartCentre();
  centre.Init();
  EXPECT_EQ(NotificationMgr::Instance().HandlerCount(Notifications::FinishTask), handlers);
  TaskCenter::FinishTask(TaskName::KillEnemies, 1);
  // A count of 1 proves two things: the report posted while no centre existed was lost, and the
  // second Init did not make reports count double.
  EXPECT_EQ(Count(centre, TaskName::KillEnemies), 1);
}

}  // namespace
}  // namespace qb
