/*
 * Checks the task screen three ways: over a small five-row table, as drawn pixels, and inside a
 * whole headless run of the game. Table text is parsed into Struct_Task, TaskCenter::Init takes it
 * up, Report adds progress, and Open pushes the form whose TaskItem rows are then read or tapped.
 * The table, the task centre and the profile are shared singletons, so a test that swaps the table
 * has to call Init again before it reports or opens. Progress is reported before opening, because
 * an open list does not follow later reports until it is refreshed or reopened.
 */
#include "ScreenTaps.h"
#include "ScreenTestSupport.h"
#include "tests/support/HeadlessRun.h"
#include "tests/support/SignInCloser.h"

#include "game/config/TableLoader.h"
#include "game/core/app/GameRunner.h"
#include "game/config/Tables.h"
#include "game/core/assets/ResourceMgr.h"
#include "game/core/events/Forms.h"
#include "game/core/ui/MainFormLayer.h"
#include "game/kits/ConverTool.h"
#include "game/level/GameTest.h"
#include "game/profile/PlayerData.h"
#include "game/rewards/TaskCenter.h"
#include "game/screens/tasks/TaskItem.h"
#include "game/screens/tasks/TaskView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/GlBackend.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace qb {
namespace {

// id#sub_id(task type)#type(task name)#taskName#needCount#icon#prop_id#rewardCount
constexpr const char* kTasks =
    "1#4#1#Kill 500 enemies#500#Task_Diamond#2#50#\n"
    "2#4#11#Make 200 head shots#200#Task_Diamond#2#60#\n"
    "3#4#3#Blow up 100 barrels#100#Task_Gold#1#5000#\n"
    "4#4#15#Hit 50 prize targets#50#Task_Gold#1#4000#\n"
    "5#4#102#Fire 20,000 bullets#20000#Task_Gold#1#8000#\n";

// The shipped task screen on the main layer over a small task table, with
// the task centre started from the profile as start-up does. Progress comes
// from the game's own reports (FinishTask posts); claims are taps through
// the engine's input and the UI event system.
class TaskViewTest : public test::ScreenFixture {
 protected:
  // The order matters: forms and sprites first, then the table, then the centre that works from
  // it. A failed ASSERT in here keeps the test body from running at all.
  void SetUp() override {
    ScreenFixture::SetUp();
    stage.main->RegisterForm(Forms::TaskView, "GUI_US/TaskView");
    // The UI atlas's sprites by name, as start-up loads them.
    ResourceMgr* resources = ResourceMgr::Instance();
    // The load has to be complete when StartCoroutine returns. A routine still running would leave
    // the icon checks comparing sprites that have not arrived.
    ASSERT_FALSE(resources->StartCoroutine(resources->LoadAllSprite()).running());
    ASSERT_NE(resources->GetSprite("Task_Gold"), nullptr);
    stage.main->RegisterForm(Forms::HomeView, "GUI_US/HomeView");
    eng::GameObject::Create("EventSystem")->AddComponent<eng::EventSystem>();
    // The table is static and outlives a test, so rows left by an earlier one are dropped before
    // these five are added.
    Struct_Task::Clear();
    ParseTableText<Struct_Task>(kTasks);
    TaskCenter::Instance()->Init();
  }

  // The result is null when the form cannot be pushed or is not a TaskView, which is why tests
  // assert on it. It is also kept in the member, since Item and ShownOrder work on whatever was
  // opened last.
  TaskView* Open() {
    view = dynamic_cast<TaskView*>(stage.main->PushForm(Forms::TaskView, true, {}));
    engine.RunFrame();
    // What a drawn frame does: lay the list out before anyone aims at it.
    eng::Canvas::ForceUpdateCanvases();
    return view;
  }
  void Report(TaskName name, int64_t count) { TaskCenter::FinishTask(name, count); }
  // Rows count from zero in table order while table ids start at 1, so Item(2) is the barrel task
  // with id 3. A row outside the list throws from at(), and the view keeps ownership of the item.
  TaskItem* Item(int row) const { return view->items.at(static_cast<std::size_t>(row)).get(); }
  // An empty reference counts as hidden. Both overloads read the object's own active flag, so a
  // hidden parent makes no difference to them.
  static bool Shown(const eng::Ref<eng::GameObject>& object) { return object && object->activeSelf(); }
  static bool Shown(const TaskItem* item) { return item->gameObject()->activeSelf(); }
  // Rows of the shown items, top of the list first.
  std::vector<int> ShownOrder() const {
    std::vector<int> order;
    // The template shares its parent with the rows made from it, so that parent is the list's
    // content. The template is inactive by then and is skipped with the hidden rows.
    eng::Transform* list = view->taskItem->transform()->parent();
    for (int i = 0; i < list->childCount(); ++i) {
      eng::GameObject* child = list->GetChild(i)->gameObject();
      if (!child->activeSelf()) continue;
      // Translates a child's place on screen back to its table row by comparing objects. An active
      // child that belongs to no item adds nothing to the order.
      for (std::size_t row = 0; row < view->items.size(); ++row)
        if (view->items[row]->gameObject() == child) order.push_back(static_cast<int>(row));
    }
    return order;
  }
  std::string Count(PropType type) { return PlayerData::Instance().GetPropCount(type); }

  // Null until the first Open, so Item, ShownOrder and Refresh may be used only after it.
  TaskView* view = nullptr;
};

TEST_F(TaskViewTest, EachRowShowsItsTextRewardAndProgress) {
  Report(TaskName::KillEnemies, 125);
  Report(TaskName::HeadShot, 250);  // past the target: shown at the target
  Report(TaskName::UseBulletCount, 1500);
  ASSERT_NE(Open(), nullptr);
  ASSERT_EQ(view->items.size(), Struct_Task::Count());
  EXPECT_FALSE(view->taskItem->gameObject()->activeSelf()) << "the template hides once the items are made";

  // Expected look of one row. The fill is progress over target, so 125 of 500 gives 0.25 and 1500
  // of 20000 gives 0.075.
  struct Case {
    int row;
    const char* name;
    const char* reward;
    const char* count;
    float fill;
    bool undone, receive;
  };
  const Case cases[] = {
      {0, "Kill 500 enemies", "+50", "125/500", 0.25f, true, false},
      {1, "Make 200 head shots", "+60", "200/200", 1.0f, false, true},
      {2, "Blow up 100 barrels", "+5.0K", "0/100", 0.0f, true, false},
      {4, "Fire 20,000 bullets", "+8.0K", "1.5K/20.0K", 0.075f, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TaskItem* item = Item(c.row);
    EXPECT_TRUE(Shown(item));
    EXPECT_EQ(item->taskName->text(), c.name);
    EXPECT_EQ(item->rewardText->text(), c.reward);
    EXPECT_EQ(item->countText->text(), c.count);
    EXPECT_NEAR(item->fill->fillAmount(), c.fill, 1e-4f);
    // The edge marker follows the end of the bar over 84 units, with zero at the full end: a fill
    // of 0.25 puts it at -63, an empty bar at -84.
    EXPECT_NEAR(item->edge->anchoredPosition().x, (c.fill - 1.0f) * 84.0f, 1e-3f);
    EXPECT_EQ(Shown(item->btnUndone), c.undone);
    EXPECT_EQ(Shown(item->btnReceive), c.receive);
    // Nothing has been claimed yet, so even the reached row must show neither the done button nor
    // the mask.
    EXPECT_FALSE(Shown(item->btnDone));
    EXPECT_FALSE(Shown(item->mask));
  }
  EXPECT_EQ(Item(0)->icon->sprite, ResourceMgr::Instance()->GetSprite("Task_Diamond"));
  EXPECT_EQ(Item(2)->icon->sprite, ResourceMgr::Instance()->GetSprite("Task_Gold"));
}

TEST_F(TaskViewTest, ReachedTasksComeFirstThenTheMostAdvanced) {
  // Rows 0 and 2 reached; 1 at 50 %, 3 at 10 %, 4 at 0 %.
  Report(TaskName::KillEnemies, 500);
  Report(TaskName::HeadShot, 100);
  Report(TaskName::ShootExploder, 100);
  Report(TaskName::ShootPrizeTarget, 5);
  ASSERT_NE(Open(), nullptr);
  // Row 0 is moved to the top first and row 2 after it, so row 2 ends above row 0. The unfinished
  // rows follow by falling percentage.
  EXPECT_EQ(ShownOrder(), (std::vector<int>{2, 0, 1, 3, 4}));

  // Each goes to the top in table order, so of two equally advanced tasks
  // the later row ends up higher.
  stage.main->PopForm();
  // Reports add up across closing and reopening: 5 and 95 make 100 against a target of 50, which
  // still counts simply as reached.
  Report(TaskName::ShootPrizeTarget, 95);  // row 3 reaches its target too
  Report(TaskName::UseBulletCount, 10000);  // row 4 at 50 %, level with row 1
  Open();
  // Rows 0, 2 and 3 are reached and come out reversed as 3, 2, 0. Rows 4 and 1 are level at 50 %,
  // and the later one again stands higher.
  EXPECT_EQ(ShownOrder(), (std::vector<int>{3, 2, 0, 4, 1}));
}

TEST_F(TaskViewTest, AClaimedTaskPaysOnceAndStaysHiddenAfterARestart) {
  test::ScreenInput finger(engine);
  Report(TaskName::ShootExploder, 120);
  ASSERT_NE(Open(), nullptr);
  // Balances are taken as they stand before the tap and compared by difference, so the test does
  // not depend on what a new profile starts with.
  const std::string goldBefore = Count(PropType::Gold);
  const std::string diamondsBefore = Count(PropType::Diamond);
  // Counted before the tap, because the flying coins are added as children of the main layer.
  const std::size_t layerChildren = stage.main->transform()->childCount();
  // The path is built once and reused after the claim, when the same row is expected to be hidden
  // and its button no longer tappable.
  const std::string item = "Panel/List/Content/" + Item(2)->gameObject()->name();

  ASSERT_TRUE(test::TapButton(finger.script, Forms::TaskView, item + "/BtnReceive"));
  // The tap is only queued in the input script, so frames have to run before its effect can be
  // read.
  engine.RunFrames(3);
  EXPECT_EQ(std::stoll(Count(PropType::Gold)), std::stoll(goldBefore) + 5000);
  EXPECT_EQ(Count(PropType::Diamond), diamondsBefore);
  EXPECT_GT(stage.main->transform()->childCount(), layerChildren) << "the coins fly in";
  EXPECT_FALSE(Shown(Item(2))) << "a claimed task leaves the list";
  EXPECT_EQ(view->transform()->Find("Panel/Currency/GoldText")->gameObject()->GetComponent<eng::Text>()->text(),
            ConverTool::ToK(Count(PropType::Gold)))
      << "the counter shows the new gold at once";
  EXPECT_EQ(TaskCenter::Instance()->GetTaskData(TaskName::ShootExploder, TaskType::Achievement)->finish_count, 1);

  // Nothing left to tap, and a stray click on the hidden item pays nothing.
  EXPECT_FALSE(test::TapButton(finger.script, Forms::TaskView, item + "/BtnReceive"));
  // Calls the handler directly, past the input and the hidden button, so the refusal has to come
  // from the item itself.
  Item(2)->OnClickReceive();
  // Two seconds leave time for the coin flight, so a second payment made late would show up in the
  // balance as well.
  engine.RunSeconds(2.0);
  EXPECT_EQ(std::stoll(Count(PropType::Gold)), std::stoll(goldBefore) + 5000);

  // The claim was saved with the profile: a new start keeps it hidden.
  const std::string goldAfter = Count(PropType::Gold);
  // Imitates a restart. The centre is destroyed and a frame runs before Instance() is asked for
  // again, then a blank profile replaces the one in memory, so the claim seen afterwards can only
  // have come from the save file.
  eng::Destroy(TaskCenter::Instance()->gameObject());
  engine.RunFrame();
  PlayerData::Instance() = PlayerData();
  // The blank profile has to be given its folder before Init, which reads the save file from
  // there.
  PlayerData::Instance().SetDataFolder(dataFolder.string());
  PlayerData::Instance().Init(PlayerData::kSaveFile);
  TaskCenter::Instance()->Init();
  EXPECT_EQ(Count(PropType::Gold), goldAfter);
  stage.main->PopForm();
  Open();
  EXPECT_FALSE(Shown(Item(2)));
  // The four rows left all stand at 0 %, so moving each to the top in table order simply reverses
  // them. Row 2 is missing because it is claimed.
  EXPECT_EQ(ShownOrder(), (std::vector<int>{4, 3, 1, 0}));
}

TEST_F(TaskViewTest, ADiamondRewardFliesToTheDiamondCounter) {
  test::ScreenInput finger(engine);
  Report(TaskName::HeadShot, 200);
  ASSERT_NE(Open(), nullptr);
  const std::string diamondsBefore = Count(PropType::Diamond);
  ASSERT_TRUE(test::TapButton(finger.script, Forms::TaskView,
                              "Panel/List/Content/" + Item(1)->gameObject()->name() + "/BtnReceive"));
  engine.RunFrames(3);
  EXPECT_EQ(std::stoll(Count(PropType::Diamond)), std::stoll(diamondsBefore) + 60);
  // Held as references and tested before use further down, since the icons are short-lived objects
  // whose flight goes on while the engine runs.
  std::vector<eng::Ref<eng::GameObject>> icons;
  // Matches on the start of the name only, so a suffix on the copies does not matter.
  for (int i = 0; i < stage.main->transform()->childCount(); ++i)
    if (stage.main->transform()->GetChild(i)->gameObject()->name().rfind("Shop_an_02", 0) == 0)
      icons.emplace_back(stage.main->transform()->GetChild(i)->gameObject());
  // Without a minimum number of icons, the loop over their positions could pass by having nothing
  // to check.
  ASSERT_GE(icons.size(), 10u);
  engine.RunSeconds(1.45);  // past the burst and most of every icon's flight
  // Entry 0 of coinTrs is the gold counter and entry 1 the diamond counter.
  const glm::vec3 diamonds = view->coinTrs[1]->position();
  const glm::vec3 gold = view->coinTrs[0]->position();
  for (const auto& icon : icons) {
    ASSERT_TRUE(icon);
    const glm::vec3 at = icon->transform()->position();
    // The icons are still in flight, so the test asks which counter is nearer instead of expecting
    // an exact position.
    EXPECT_LT(glm::distance(at, diamonds), glm::distance(at, gold));
  }
}

TEST_F(TaskViewTest, ProgressMadeElsewhereShowsAtTheNextRefresh) {
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(Item(0)->countText->text(), "0/500");
  Report(TaskName::KillEnemies, 499);
  EXPECT_EQ(Item(0)->countText->text(), "0/500") << "an open list keeps what it showed";
  view->Refresh();
  EXPECT_EQ(Item(0)->countText->text(), "499/500");
  EXPECT_TRUE(Shown(Item(0)->btnUndone));
  // Completes the target, 499 + 1 = 500. The total is kept by the centre, not by the open row, so
  // it appears once the screen is opened again.
  Report(TaskName::KillEnemies, 1);
  stage.main->PopForm();
  Open();
  EXPECT_EQ(Item(0)->countText->text(), "500/500");
  EXPECT_TRUE(Shown(Item(0)->btnReceive));
  EXPECT_EQ(ShownOrder().front(), 0);
}

TEST_F(TaskViewTest, TheDeveloperPanelsTaskButtonShowsOnTheOpenList) {
  ASSERT_NE(Open(), nullptr);
  GameTest* panel = eng::GameObject::Create("GameTest")->AddComponent<GameTest>();
  panel->task_type = TaskName::KillEnemies;
  panel->taskVal = 120;
  // Unlike a plain report, the panel's button has to update the list that is already open: the new
  // count is expected with no Refresh and no reopening in between.
  panel->FinishTask();
  EXPECT_EQ(Item(0)->countText->text(), "120/500");
}

TEST_F(TaskViewTest, ARowTheCentreDoesNotCountIsNotShownAndATargetOfNoneIsReached) {
  Struct_Task::Clear();
  // Adds a row of task type 1, where the others have type 4, and a row whose needed count is 0.
  ParseTableText<Struct_Task>(std::string(kTasks) + "6#1#13#Daily skill use#3#Task_Gold#1#100#\n" +
                              "7#4#14#Open the medical box#0#Task_Gold#1#100#\n");
  {
    // This capture ends with its block, before the next one starts, so whatever Init logs about
    // the added rows does not count towards the check on opening the screen.
    eng::LogCapture log;
    TaskCenter::Instance()->Init();
  }
  eng::LogCapture log;
  ASSERT_NE(Open(), nullptr);
  // All 5 + 2 rows get an item, including the one that must stay hidden, so item indices keep
  // matching table rows.
  ASSERT_EQ(view->items.size(), 7u);
  EXPECT_FALSE(Shown(Item(5))) << "a daily row has no achievement entry to show";
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 0) << "the screen does not ask the centre for a task it lacks";
  EXPECT_TRUE(Shown(Item(6)));
  EXPECT_EQ(Item(6)->countText->text(), "0/0");
  // With 0 of 0 the bar must be exactly full. A plain division would give no usable number here.
  EXPECT_EQ(Item(6)->fill->fillAmount(), 1.0f);
  EXPECT_TRUE(Shown(Item(6)->btnReceive));
  EXPECT_EQ(ShownOrder().front(), 6);
}

// The fixture registers the home screen but does not push it, so the back button has to bring it
// up itself and cannot merely uncover it.
TEST_F(TaskViewTest, TheBackButtonGoesHome) {
  test::ScreenInput finger(engine);
  ASSERT_NE(Open(), nullptr);
  ASSERT_TRUE(test::TapButton(finger.script, Forms::TaskView, "Panel/BtnBack"));
  engine.RunFrames(3);
  EXPECT_TRUE(stage.main->IsTopForm(Forms::HomeView));
  EXPECT_FALSE(stage.main->IsFormActive(Forms::TaskView));
}

TEST_F(TaskViewTest, TheChineseBuildShowsItsOwnCaptions) {
  // The language is set before the screen opens. The table stays the English one, so only captions
  // are compared here, not task names.
  SetLanguage(Language::CN2);
  Report(TaskName::KillEnemies, 500);
  Report(TaskName::ShootExploder, 10);
  ASSERT_NE(Open(), nullptr);
  // A missing or hidden object yields a marker text, so a wrong state shows up as a readable
  // mismatch instead of a null access.
  auto caption = [&](const std::string& path) {
    eng::GameObject* object = test::OpenScreenObject(Forms::TaskView, path);
    return object ? object->GetComponent<eng::Text>()->text() : std::string("(hidden)");
  };
  EXPECT_EQ(caption("Panel/Title"), "任务");
  EXPECT_EQ(caption("Panel/List/Content/" + Item(0)->gameObject()->name() + "/BtnReceive/Label"), "领取");
  EXPECT_EQ(caption("Panel/List/Content/" + Item(2)->gameObject()->name() + "/BtnUndone/Label"), "进行中");
}

TEST_F(TaskViewTest, TheShippedTableFillsTheList) {
  Struct_Task::Clear();
  ClearAllTables();
  ASSERT_TRUE(LoadTablesFromFolder(std::filesystem::path(QB_SOURCE_DIR) / "assets" / "CSV_US").Ok());
  TaskCenter::Instance()->Init();
  // Starts after Init, so the two log counts at the end cover just the opening of the screen.
  eng::LogCapture log;
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(view->items.size(), Struct_Task::Count());
  // Each shipped row must be visible as well as made, which fails if a row has no entry in the
  // centre.
  EXPECT_EQ(ShownOrder().size(), Struct_Task::Count());
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 0);
  EXPECT_EQ(log.CountAt(eng::LogLevel::Warning), 0);
}

// The task screen as the player sees it: drawn by the GL renderer into an
// offscreen window through an orthographic UI camera, as in the boot scene
// (skipped where no GL context can be made). QB_KEEP_SHOTS=<folder> keeps
// the picture.
class TaskViewPicture : public TaskViewTest {
 protected:
  void SetUp() override {
    // The final 0 keeps a driver already chosen in the environment. It has to be set before the
    // offscreen context is made.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    TaskViewTest::SetUp();
    std::string problem;
    auto backend = eng::GlBackend::CreateOffscreen(1280, 720, &problem);
    // Returns from SetUp and marks the test as skipped, so its body does not run without a
    // renderer.
    if (!backend) GTEST_SKIP() << "no GL context: " << problem;
    renderer = eng::Renderer::Install(engine, std::move(backend));
    eng::UiSystem::Install(engine);
    stage.DrawWithUiCamera();
  }

  // The colour under the centre of an object of the open task screen.
  std::array<int, 3> ColourAt(const std::string& path) {
    eng::GameObject* object = test::OpenScreenObject(Forms::TaskView, path);
    // No colour channel can be -1, so the green check in ClaimAndDraw fails when the object is not
    // open.
    if (!object) return {-1, -1, -1};
    const glm::vec2 at = *test::ScreenCentreOf(*object);
    const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
    // Screen positions and the pixel buffer count rows from opposite ends, hence the flip: with a
    // height of 720, y = 0 reads row 719. Each pixel takes four bytes, of which the last is left
    // out.
    const std::uint8_t* p = &pixels[(static_cast<std::size_t>(height - 1 - y) * width + x) * 4];
    return {p[0], p[1], p[2]};
  }

  void ClaimAndDraw(const std::string& shot);

  eng::Renderer* renderer = nullptr;
  // Filled by ReadPixels together with width and height. ColourAt may be called only after that.
  std::vector<std::uint8_t> pixels;
  int width = 0, height = 0;
};

// One task claimed and one claimable; the picture is taken while the
// claimed reward flies in.
void TaskViewPicture::ClaimAndDraw(const std::string& shot) {
  test::ScreenInput finger(engine);
  Report(TaskName::KillEnemies, 500);   // claimable
  Report(TaskName::ShootExploder, 100);  // claimed below
  // 120 of 200 is 60 % and 4000 of 20000 is 20 %, so with row 2 claimed, row 1 stands directly
  // below the claimable row 0.
  Report(TaskName::HeadShot, 120);
  Report(TaskName::UseBulletCount, 4000);
  ASSERT_NE(Open(), nullptr);
  ASSERT_TRUE(test::TapButton(finger.script, Forms::TaskView, "Panel/List/Content/" + Item(2)->gameObject()->name() +
                                                                   "/BtnReceive"));
  engine.RunSeconds(0.8);  // the coins are on their way
  ASSERT_FALSE(Shown(Item(2)));
  ASSERT_TRUE(renderer->backend().ReadPixels(pixels, width, height));
  ASSERT_EQ(width, 1280);
  if (const char* keep = std::getenv("QB_KEEP_SHOTS")) {
    // The pixels for the checks are already read, so the extra frame drawn for the kept picture
    // cannot change them.
    renderer->RequestScreenshot(std::string(keep) + "/" + shot + ".png", engine.frameCount() + 1);
    engine.RunFrames(1);
  }
  EXPECT_EQ(ShownOrder().front(), 0) << "the claimable task heads the list";
  const std::string top = "Panel/List/Content/" + Item(0)->gameObject()->name();
  const std::string next = "Panel/List/Content/" + Item(1)->gameObject()->name();
  const auto claim = ColourAt(top + "/BtnReceive");
  const auto undone = ColourAt(next + "/BtnUndone");
  EXPECT_GT(claim[1], claim[0] + 40) << "the claim button is green";
  EXPECT_NEAR(undone[0], undone[2], 40) << "a task under way has a grey button";
  // Adds the differences in green and red, so the two buttons must be clearly apart: (80, 200)
  // against (150, 150) would give 50 + 70 = 120.
  EXPECT_GT(std::abs(claim[1] - undone[1]) + std::abs(claim[0] - undone[0]), 60);
}

TEST_F(TaskViewPicture, AClaimableTaskShowsItsGreenClaimButtonAboveTheOthers) { ClaimAndDraw("task_view"); }

TEST_F(TaskViewPicture, TheChineseBuildDrawsTheSameList) {
  SetLanguage(Language::CN2);
  // The small table's rows in the Chinese table's words.
  Struct_Task::Clear();
  ParseTableText<Struct_Task>(
      "1#4#1#击杀500名敌人#500#Task_Diamond#2#50#\n"
      "2#4#11#爆头200次#200#Task_Diamond#2#60#\n"
      "3#4#3#引爆100个油桶#100#Task_Gold#1#5000#\n"
      "4#4#15#击中50个奖励靶#50#Task_Gold#1#4000#\n"
      "5#4#102#发射20,000发子弹#20000#Task_Gold#1#8000#\n");
  ResourceMgr* resources = ResourceMgr::Instance();
  // The first load happened in SetUp, before the language changed, so the sprites are loaded again
  // for this build.
  ASSERT_FALSE(resources->StartCoroutine(resources->LoadAllSprite()).running());
  TaskCenter::Instance()->Init();
  ClaimAndDraw("task_view_cn2");
  EXPECT_EQ(Item(0)->taskName->text(), "击杀500名敌人");
}

// The whole game, headless: from the home screen to the tasks, a reached
// task claimed with a tap, back home, and the claim still there on disk and
// on the next visit. The kills are reported as the game reports them.
TEST(TaskScreenInTheGame, AReachedTaskIsClaimedFromHomeOnceAndKeptOnDisk) {
  ProgramOptions o = test::HeadlessRunOptions(60 * 12, 0, "tasks-claim");
  GameRunner runner(o);
  eng::ScriptedInput& script = *runner.scriptedInput();
  auto onTop = [](const char* form) { return MainFormLayer::Instance() && MainFormLayer::Instance()->IsTopForm(form); };
  // Reads how often the task was claimed: 0 before the claim, 1 after it, and -1 when the centre
  // has no entry.
  auto kills = [] {
    TaskData* entry = TaskCenter::Instance()->GetTaskData(TaskName::KillEnemies, TaskType::Achievement);
    return entry ? entry->finish_count : -1;
  };
  const std::string item = "Panel/List/Content/TaskItem1";
  // The step is the stage of the walk. The frame at which the awaited form came to the top is held
  // in since, with -1 while it is not there.
  int step = 0, since = -1, diamondsBefore = -1, visits = 0;
  std::vector<std::string> seen;
  test::SignInCloser signIn;
  runner.SetFrameHook([&](int frame) {
    if (signIn.Busy(script, frame)) return;
    // True once the form has been on top for 30 frames: first seen at frame 100, it counts as
    // settled from frame 130. Losing the top resets the wait.
    const auto settled = [&](const char* form) {
      if (!onTop(form)) return since = -1, false;
      if (since < 0) since = frame;
      return frame - since >= 30;
    };
    // Clears the waiting start too, so the following step waits its own 30 frames even if the same
    // form is still on top.
    const auto next = [&] { ++step, since = -1; };
    switch (step) {
      case 0:  // home, as boot leaves it
        if (settled(Forms::HomeView)) {
          // A step whose tap finds no button runs again on the next frame. Repeating this report
          // is harmless to the test, as the target is already reached.
          TaskCenter::FinishTask(TaskName::KillEnemies, 500);
          diamondsBefore = std::stoi(PlayerData::Instance().GetPropCount(PropType::Diamond));
          if (test::TapButton(script, Forms::HomeView, "Btn_Task")) next();
        }
        break;
      case 1:  // the tasks, the reached one first
        if (settled(Forms::TaskView)) {
          // Would count again if the claim tap had to be retried, so the final check for two
          // visits also shows that the tap worked the first time.
          ++visits;
          auto* view = dynamic_cast<TaskView*>(MainFormLayer::Instance()->TopForm());
          eng::Transform* list = view->taskItem->transform()->parent();
          for (int i = 0; i < list->childCount(); ++i)
            if (auto* shown = list->GetChild(i)->gameObject()->GetComponent<TaskItem>();
                shown && shown->gameObject()->activeSelf())
              seen.push_back(shown->taskName->text());
          if (test::TapButton(script, Forms::TaskView, item + "/BtnReceive")) next();
        }
        break;
      case 2:
        // Waits for the claim to be recorded before leaving. The conditions run left to right, so
        // Back is not tapped until both others hold.
        if (settled(Forms::TaskView) && kills() == 1 && test::TapButton(script, Forms::TaskView, "Panel/BtnBack"))
          next();
        break;
      case 3:  // home again, and once more to the tasks
        if (settled(Forms::HomeView) && test::TapButton(script, Forms::HomeView, "Btn_Task")) next();
        break;
      case 4:
        if (settled(Forms::TaskView)) {
          ++visits;
          EXPECT_EQ(test::OpenScreenObject(Forms::TaskView, item), nullptr) << "a claimed task stays off the list";
          EXPECT_FALSE(test::TapButton(script, Forms::TaskView, item + "/BtnReceive"));
          next();
        }
        break;
      default:
        break;
    }
  });
  eng::LogCapture log;
  ASSERT_EQ(runner.Run(), 0);
  // Steps 0 to 4 each advance once, so 5 means the whole walk was finished before the run ended.
  EXPECT_EQ(step, 5) << "stalled at step " << step;
  const nlohmann::json summary = nlohmann::json::parse(runner.SummaryLine());
  EXPECT_EQ(summary["tasks"], (nlohmann::json{{"claimable", 0}, {"claimed", 1}})) << summary.dump();
  EXPECT_EQ(visits, 2);
  EXPECT_EQ(test::ErrorsBesideUntrackedEvents(log), 0);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front(), "Kill 500 enemies");
  EXPECT_EQ(seen.size(), Struct_Task::Count());

  // What the next start reads.
  PlayerData saved;
  saved.SetDataFolder(o.dataDir);
  saved.Init(PlayerData::kSaveFile);
  EXPECT_EQ(std::stoi(saved.GetPropCount(PropType::Diamond)), diamondsBefore + 50);
  const TaskDataMap tasks = saved.LoadTask();
  ASSERT_TRUE(tasks.count(TaskName::KillEnemies));
  EXPECT_EQ(tasks.at(TaskName::KillEnemies).at(TaskType::Achievement).finish_count, 1);
  // Removed last, since the saved profile above is read from this folder.
  std::filesystem::remove_all(o.dataDir);
}

}  // namespace
}  // namespace qb
