/*
 * Boots the game's shipped content in an engine with no real rendering or platform host, then
 * checks what startup leaves behind and how the game manager answers its events. The fixture
 * prepares a private data folder, an engine and the global configuration. Tests built on it call
 * BootToLevelScene before anything else, because the manager, form layer and tables they use come
 * out of that boot. They then change the profile, table rows or manager directly and read the
 * result back through the open forms, counters and captured log lines. The last two tests skip the
 * boot and check static rules and a bare boot object.
 */
#include "game/core/events/Layers.h"
#include "game/bridge/HostDelivery.h"
#include "game/bridge/HostFactory.h"
#include "game/config/TableLoader.h"
#include "game/config/Tables.h"
#include "game/core/app/AppGame.h"
#include "game/core/app/AppStart.h"
#include "game/core/app/Components.h"
#include "game/core/app/GameConfig.h"
#include "game/core/app/GameMgr.h"
#include "game/core/events/Forms.h"
#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"
#include "game/core/events/Boxed.h"
#include "game/core/ui/MainFormLayer.h"
#include "game/core/ui/TipsFormLayer.h"
#include "game/profile/PlayerData.h"
#include "game/rewards/TaskCenter.h"

#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/render/Camera.h"
#include "engine/render/NullBackend.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

namespace qb {
namespace {

// The boot scene of the shipped content in a headless engine with the
// scripted host, as the program runs it.
class Boot : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep test processes running in parallel out of each other's
    // save data.
    dataDir_ = ::testing::TempDir() + "/qb-boot-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // A folder left by an earlier run with the same process id would otherwise supply an old
    // profile, and these tests expect a first start.
    std::filesystem::remove_all(dataDir_);
    eng::Content::SetRoot(std::string(QB_SOURCE_DIR) + "/assets");
    eng::Templates::ClearCache();
    RegisterAllComponents();
    eng::Renderer::Install(engine_, std::make_unique<eng::NullBackend>());
    eng::UiSystem::Install(engine_);
    HostOptions host;
    host.target = "GameApp";
    host.dataDir = dataDir_;
    InstallHost(engine_, MakeHost("scripted:success", std::move(host)));
    // These GameConfig fields are static and outlive the fixture, so they are set again before
    // each test rather than relied on from the last one.
    GameConfig::dataFolder = dataDir_;
    GameConfig::languageOverride = Language::US;
    GameConfig::EventTrackUrl_Android.clear();
  }
  // GoogleTest also runs this after a failed ASSERT in the test body, so the folder does not pile
  // up on failures.
  void TearDown() override { std::filesystem::remove_all(dataDir_); }

  // Runs frames until the level scene is active and the loading screen gone.
  bool BootToLevelScene(int maxFrames = 600) {
    // Returns false both when the boot scene cannot be loaded and when maxFrames pass without the
    // level scene being ready, so callers wrap it in ASSERT_TRUE and stop there.
    if (!eng::SceneManager::LoadScene("AppStart")) return false;
    for (int i = 0; i < maxFrames; ++i) {
      engine_.RunFrame();
      eng::Scene* scene = eng::SceneManager::GetActiveScene();
      MainFormLayer* main = MainFormLayer::Instance();
      // The active scene alone is not enough: the loading form can still cover it. The null checks
      // come first because early frames may have neither a scene nor a form layer.
      if (scene && scene->name() == "Game_Scenes" && main && !main->IsFormActive(Forms::LoadingView)) return true;
    }
    return false;
  }

  eng::Engine engine_;
  std::string dataDir_;
};

TEST_F(Boot, ReachesTheLevelSceneWithEveryTableLoadedAndTheLoadingScreenClosed) {
  // Capturing starts before the boot so that the lines logged during startup are counted below.
  eng::LogCapture log;
  // The posted counts are process-wide and keep growing from test to test, so the check compares
  // with the count before the boot instead of with 1.
  int finishedBefore = NotificationMgr::PostedCounts().value(Notifications::NOTIFI_LOADING_FINISH, 0);
  ASSERT_TRUE(BootToLevelScene());
  for (const TableInfo& table : AllTables()) EXPECT_GT(table.count(), 0u) << table.file;
  EXPECT_EQ(NotificationMgr::PostedCounts().value(Notifications::NOTIFI_LOADING_FINISH, 0), finishedBefore + 1);
  // The endpoint is empty: the two events of the sign-in that opens over
  // the first home screen are dropped, each with its line, and nothing else
  // goes wrong.
  EXPECT_EQ(log.Count("DoTrackEvents:No Track Url"), 2);
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 2);
  EXPECT_TRUE(MainFormLayer::Instance()->IsTopForm(Forms::SignView));
  ASSERT_NE(AppGame::Instance(), nullptr);
  EXPECT_TRUE(AppGame::Instance()->m_IsInit);
  EXPECT_NE(eng::GameObject::Find("GameApp"), nullptr) << "the boot object survives the scene load";
  EXPECT_TRUE(GameMgr::Instance()->IsGamePause());
}

TEST_F(Boot, ASecondStartGameDoesNothing) {
  ASSERT_TRUE(BootToLevelScene());
  int formsBefore = static_cast<int>(MainFormLayer::Instance()->m_Forms.size());
  AppGame::Instance()->StartGame();
  // A few frames give a wrongly pushed loading screen time to show up in the form list.
  engine_.RunFrames(5);
  EXPECT_EQ(static_cast<int>(MainFormLayer::Instance()->m_Forms.size()), formsBefore) << "no second loading screen";
}

TEST_F(Boot, CheckLevelSendsTheFirstPlayEventOnce) {
  ASSERT_TRUE(BootToLevelScene());
  GameMgr* game = GameMgr::Instance();
  PlayerData& profile = PlayerData::Instance();
  // Opened after the boot, so the sign-in's two dropped events stay out of the count.
  eng::LogCapture log;
  profile.my_GameData.NowLevel = 1;
  // Despite its name, the flag turns true once the event has gone out. Starting from false, the
  // first CheckLevel sends and sets it, and the second finds it true and sends nothing.
  profile.my_GameData.isFirstPlay = false;
  game->CheckLevel();
  game->CheckLevel();
  // The endpoint is empty, so the one event that is sent is dropped with this line.
  EXPECT_EQ(log.Count("DoTrackEvents:No Track Url"), 1);
  EXPECT_TRUE(profile.my_GameData.isFirstPlay);
  EXPECT_FALSE(game->isBossLevel());
}

TEST_F(Boot, GameStartEventResetsTheLevelCountersChecksTheLevelAndHandsOverToTheLevel) {
  ASSERT_TRUE(BootToLevelScene());
  GameMgr* game = GameMgr::Instance();
  int handedOver = 0;
  // beginLevel is a static hook, and this lambda captures locals by reference. It must be cleared
  // before the test returns, or a later level start would call into a dead stack frame.
  GameMgr::beginLevel = [&](GameMgr& g) {
    ++handedOver;
    EXPECT_EQ(&g, game);
  };
  PlayerData::Instance().my_GameData.NowLevel = 10;
  // Gives the in-level counter something to lose; without it the zero expected below would prove
  // nothing.
  TaskCenter::FinishTask(TaskName::KillEnemies, 3);
  game->GameStartEvent();
  GameMgr::beginLevel = nullptr;
  EXPECT_EQ(handedOver, 1);
  // Levels count from 1 and rows from 0, so level 10 reads row 9. The missing comma stands for a
  // single enemy level; the next test covers the threshold of 1000 as well.
  EXPECT_EQ(game->isBossLevel(), Struct_Level::Row(9)->enemy_level.find(',') == std::string::npos);
  const TaskData* inLevel = TaskCenter::Instance()->GetTaskData(TaskName::KillEnemies, TaskType::Instant);
  ASSERT_NE(inLevel, nullptr);
  EXPECT_EQ(inLevel->now_count, 0) << "the in-level counter starts again";
}

TEST_F(Boot, TheBossFlagNeedsOneEnemyLevelOfAThousandOrMore) {
  ASSERT_TRUE(BootToLevelScene());
  GameMgr* game = GameMgr::Instance();
  PlayerData::Instance().my_GameData.NowLevel = 1;
  // With the flag already true, the repeated CheckLevel calls send no first-play event.
  PlayerData::Instance().my_GameData.isFirstPlay = true;
  const std::pair<const char*, bool> cases[] = {
      {"999", false}, {"1000", true}, {"1001", true}, {"1000,5", false}, {"5,1000", false}, {"", false}, {"abc", false},
  };
  for (const auto& [enemyLevel, boss] : cases) {
    Struct_Level::DatasList[0]->enemy_level = enemyLevel;
    game->CheckLevel();
    EXPECT_EQ(game->isBossLevel(), boss) << "\"" << enemyLevel << "\"";
  }
  // A level with no row is not a boss level, whatever the last one was.
  Struct_Level::DatasList[0]->enemy_level = "1000";
  // Raises the boss flag first, so the check after the next call shows it being cleared rather
  // than never set.
  game->CheckLevel();
  // One past the last level: with N rows this asks for row index N, which does not exist.
  PlayerData::Instance().my_GameData.NowLevel = static_cast<int>(Struct_Level::Count()) + 1;
  game->CheckLevel();
  EXPECT_FALSE(game->isBossLevel());
}

TEST_F(Boot, EachGameStateOpensItsScreenAloneAndSetsItsState) {
  ASSERT_TRUE(BootToLevelScene());
  GameMgr* game = GameMgr::Instance();
  MainFormLayer* main = MainFormLayer::Instance();
  struct Case {
    const char* notification;
    const char* form;
    bool paused;
  };
  const Case cases[] = {
      {Notifications::GameInit, Forms::HomeView, true},   {Notifications::GameStart, Forms::GameView, false},
      {Notifications::GameWin, Forms::WinView, false},    {Notifications::GameOver, Forms::FailView, false},
      {Notifications::BaseStart, Forms::BaseView, false},
  };
  // Until these screens are authored, a plain shipped screen stands in for
  // each, so the layer shows which one the state opened.
  for (const Case& c : cases) main->m_RegisterForms[c.form] = "GUI_US/IAPLoadingView";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.notification);
    // Seeds the opposite of the listed value so a change is visible. GameInit starts at false and
    // must end at true; GameWin lists false, starts at true and must stay true.
    game->set_IsGamePause(!c.paused);
    game->enemyCount = 4;
    NotificationMgr::Instance().PostNotification(c.notification);
    engine_.RunFrames(2);
    EXPECT_TRUE(main->IsTopForm(c.form));
    int active = 0;
    // IsTopForm would still pass with other forms open underneath, so every known form is counted.
    for (const char* form : Forms::All) active += main->IsFormActive(form) ? 1 : 0;
    EXPECT_EQ(active, 1) << "the other screens close";
    const std::string n = c.notification;
    // Only the start and home states touch the pause; win and fail reset the kill count.
    if (n == Notifications::GameInit || n == Notifications::GameStart) EXPECT_EQ(game->IsGamePause(), c.paused);
    else EXPECT_EQ(game->IsGamePause(), !c.paused);
    EXPECT_EQ(game->enemyCount, n == Notifications::GameWin || n == Notifications::GameOver ? 0 : 4);
  }
}

TEST_F(Boot, LoadingTheLevelSceneHidesTheWeaponPreviewLayerFromTheMainCamera) {
  ASSERT_TRUE(BootToLevelScene());
  // Pass 0 checks the scene as the boot loaded it, pass 1 after loading it again, since a new load
  // brings a new camera whose mask must be cut again. No frame runs in between, so the mask has to
  // be right when LoadScene returns.
  for (int load = 0; load < 2; ++load) {
    if (load == 1) ASSERT_TRUE(eng::SceneManager::LoadScene("Game_Scenes"));
    // The soldier's camera, switched off while the overview camera shows the level.
    eng::GameObject* tagged = eng::GameObject::FindWithTag(eng::Camera::kMainCameraTag);
    ASSERT_NE(tagged, nullptr);
    eng::Camera* camera = tagged->GetComponent<eng::Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->cullingMask & (1u << qb::GameLayer::Model), 0u) << "load " << load;
    // Only that layer: the scene's camera draws everything else.
    EXPECT_EQ(camera->cullingMask | (1u << qb::GameLayer::Model), eng::LayerMask::Everything) << "load " << load;
  }
}

TEST_F(Boot, ThePurchaseWaitClosesTheOtherTipsBeforeItOpens) {
  ASSERT_TRUE(BootToLevelScene());
  TipsFormLayer* tips = TipsFormLayer::Instance();
  ASSERT_NE(tips, nullptr);
  tips->PushForm(Forms::TipsView, false, {Boxed(std::string("Purchase failed! Please try again later!"))});
  engine_.RunFrame();
  ASSERT_TRUE(tips->IsFormActive(Forms::TipsView));
  // No frame runs after this call, so the tip must close and the wait form open within DoPay
  // itself. The generic callback accepts whatever arguments the result carries.
  AppGame::Instance()->Plugin()->DoPay("com.quellbrook.gold1", [](auto&&...) {});
  EXPECT_TRUE(tips->IsTopForm(Forms::IAPLoadingView));
  EXPECT_FALSE(tips->IsFormActive(Forms::TipsView));
}

TEST(BootRules, FrameRateAndSaveFileFollowTheDeviceAndLanguage) {
  // The limit falls between the iPad major numbers 5 and 6: 5,2 gets 30 and 6,3 gets 60. A name
  // that is not an iPad also gets 60.
  EXPECT_EQ(AppGame::FrameRateFor("iPad5,2"), 30);
  EXPECT_EQ(AppGame::FrameRateFor("iPad4,1"), 30);
  EXPECT_EQ(AppGame::FrameRateFor("iPad6,3"), 60);
  EXPECT_EQ(AppGame::FrameRateFor("Linux x86_64"), 60);
  EXPECT_STREQ(AppGame::SaveFileFor(Language::US), "GameData.dat");
  EXPECT_STREQ(AppGame::SaveFileFor(Language::US2), "GameData.dat");
  EXPECT_STREQ(AppGame::SaveFileFor(Language::CN2), "GameData_CN2.dat");
}

TEST(BootRules, AppStartWithoutAnAppGameLogsAndStartsNothing) {
  eng::Engine engine;
  RegisterAllComponents();
  eng::LogCapture log;
  eng::GameObject* boot = eng::GameObject::Create("Boot");
  // The error is expected as soon as the component is added, with no frame run.
  boot->AddComponent<AppStart>();
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "You should add AppGame Component!"));
  // The two are AppStart and the transform the object is created with.
  EXPECT_EQ(boot->components().size(), 2u) << "no managers were added";
}

}  // namespace
}  // namespace qb
