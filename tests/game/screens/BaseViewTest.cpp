/*
 * Plays the base screen by touch, first in a fixture that loads the base scene and steps the
 * engine by hand, then in whole headless runs of the game. A fixture test sets room states in the
 * profile, calls EnterBase, taps or drags, and compares the view, the controller, the profile and
 * the save file. Room states that the opening screen must show are set before EnterBase; money can
 * be given later. The whole runs hand the frame hook a Plan, which moves on when its current step
 * returns true, and let a sign-in closer take its turn first.
 */
#include "ScreenTaps.h"
#include "ScreenTestSupport.h"
#include "tests/support/HeadlessRun.h"
#include "tests/support/PlayerPlan.h"
#include "tests/support/SignInCloser.h"

#include "game/config/Tables.h"
#include "game/core/app/GameMgr.h"
#include "game/core/app/GameRunner.h"
#include "game/core/app/LevelResult.h"
#include "game/core/assets/ResourceMgr.h"
#include "game/core/events/Forms.h"
#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"
#include "game/core/ui/MainFormLayer.h"
#include "game/player/PlayerController.h"
#include "game/profile/PlayerData.h"
#include "game/screens/base/BaseController.h"
#include "game/screens/base/BaseEconomy.h"
#include "game/screens/base/BaseView.h"
#include "game/screens/base/SafeBox.h"
#include "game/screens/base/UIBaseRoomReward.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qb {
namespace {

// The shipped base scene and base screen over the shipped base table
// (room 0: unlock 0, 5 diamonds or 500 gold an upgrade, 1 gold a second,
// bonus 10; room 1: unlock 50; room 4: bonus 22). The scene is loaded as the
// home screen's button loads it, with the screen stage kept across the load;
// every press is a touch through the engine's input and the UI event system.
class BaseViewTest : public test::ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    stage.main->RegisterForm(Forms::BaseView, "GUI_US/BaseView");
    ResourceMgr* resources = ResourceMgr::Instance();
    // The loading coroutine must have finished inside StartCoroutine, since no frames are run here
    // that could carry it on.
    ASSERT_FALSE(resources->StartCoroutine(resources->LoadAllSprite()).running());
    eng::GameObject* events = eng::GameObject::Create("EventSystem");
    events->AddComponent<eng::EventSystem>();
    // EnterBase loads another scene, which would destroy these objects and with them the canvas
    // and the input handling that the tests rely on.
    for (eng::GameObject* kept : {stage.boot, stage.canvas->gameObject(), events}) eng::DontDestroyOnLoad(kept);
    GameMgr::Instance();  // opens the base screen on BaseStart
  }

  // The base scene loaded and settled: the camera has reached room 0's stop.
  void EnterBase() {
    ASSERT_TRUE(eng::SceneManager::LoadScene("Base"));
    engine.RunSeconds(0.6f);
    // Both pointers are null until here, so the helpers that read the camera, the stops or the
    // doors need EnterBase first.
    controller = BaseController::Instance();
    view = dynamic_cast<BaseView*>(stage.main->GetForm(Forms::BaseView));
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(stage.main->IsTopForm(Forms::BaseView));
  }

  // Returns false at once, with no time run, when the button cannot be tapped. True means that the
  // tap was made, not that it bought something: a refused purchase still returns true.
  bool Tap(const std::string& path) {
    // What a drawn frame does: lay the screen out before anyone aims at it.
    eng::Canvas::ForceUpdateCanvases();
    if (!test::TapButton(finger.script, Forms::BaseView, path)) return false;
    engine.RunSeconds(0.6f);  // the tap, the snap that follows the release, a door's rise
    return true;
  }

  // A finger held on the rooms and moved `dy` pixels up over 20 frames, then lifted.
  void Drag(float dy) {
    const glm::vec2 from{300.0f, 420.0f};
    finger.script.Drag(finger.script.frame() + 1, from, from + glm::vec2(0.0f, dy), 20);
    // 23 frames cover the start on the next frame, the 20 frames of movement and the lift.
    engine.RunFrames(23);
    engine.RunSeconds(0.6f);  // the snap
  }

  // A reference into the live profile, so assigning to it changes the room directly, without the
  // price, the save or the screen refresh of a real purchase.
  static BaseRoom& Room(int i) { return PlayerData::Instance().my_GameData.BaseRoomUpGradeData[i]; }
  static long long Count(PropType type) { return std::stoll(PlayerData::Instance().GetPropCount(type)); }
  // Sets the amount and does not add to it: Give 49 and then Give 60 leaves 60, of which a
  // 50-diamond unlock leaves 10.
  static void Give(PropType type, long long n) { PlayerData::Instance().SetPropCount(type, std::to_string(n)); }
  // A null pointer counts as not shown, and so does an object that is active itself but sits under
  // a hidden parent.
  static bool Shown(const eng::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
  static bool Shown(const eng::GameObject* o) { return o && o->activeInHierarchy(); }
  float CameraY() const { return controller->roomCamera->transform()->position().y; }
  float StopY(int room) const { return controller->cameraTrack.at(room)->position().y; }
  bool DoorShown(int room) const { return controller->roomDoor.at(room)->gameObject()->activeSelf(); }

  // The save file as written to disk, and the profile record in it.
  nlohmann::json SavedFile() const {
    std::ifstream in(dataFolder / PlayerData::kSaveFile);
    // Parsing without exceptions turns a missing or broken file into an empty object, so a test
    // fails on the value it compares and not on a throw.
    nlohmann::json save = nlohmann::json::parse(in, nullptr, false);
    return save.is_object() ? save : nlohmann::json::object();
  }
  // The profile record sits under a key that equals the file's name. Some values, such as
  // secEarning, lie beside it at the top level and need SavedFile instead.
  nlohmann::json Saved() const { return SavedFile().value(PlayerData::kSaveFile, nlohmann::json::object()); }

  test::ScreenInput finger{engine};
  BaseController* controller = nullptr;
  BaseView* view = nullptr;
};

TEST_F(BaseViewTest, EnteringGivesEveryRoomAStateAndShowsRoomZerosUnlockPrice) {
  EnterBase();
  ASSERT_EQ(controller->RoomDoorCount(), 9);
  ASSERT_EQ(controller->cameraTrack.size(), 9u);
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(Room(i).unLockde);
    EXPECT_EQ(Room(i).curLevel, 0);
    EXPECT_TRUE(DoorShown(i));
  }
  EXPECT_EQ(Saved()["BaseRoomUpGradeData"].size(), 9u) << "the new states are saved";
  EXPECT_EQ(controller->roomIndex, 0);
  EXPECT_NEAR(CameraY(), StopY(0), 1e-4f) << "the camera comes down onto room 0's stop";
  EXPECT_TRUE(Shown(view->btn_UnLock.get()));
  // Room 0 costs nothing but still starts locked, so the unlock button shows a price of 0.
  EXPECT_EQ(view->text_unLock->text(), "0");
  EXPECT_FALSE(Shown(view->btn_UpgradeGold.get()));
  EXPECT_FALSE(Shown(view->safeBox.get()));
  EXPECT_FALSE(Shown(view->upPoint.get())) << "nothing above room 0";
  EXPECT_TRUE(Shown(view->downPoint.get()));
}

TEST_F(BaseViewTest, ARoomIsUnlockedThenUpgradedForGoldAndDiamondsAndEarnsMore) {
  EnterBase();
  ASSERT_TRUE(Tap("Panel/Btn_UnLock"));
  EXPECT_TRUE(Room(0).unLockde);
  EXPECT_EQ(Room(0).curLevel, 1);
  EXPECT_FALSE(DoorShown(0)) << "the shutter rises and goes";
  EXPECT_FALSE(Shown(view->btn_UnLock.get()));
  EXPECT_TRUE(Shown(view->btn_UpgradeGold.get()));
  EXPECT_TRUE(Shown(view->safeBox.get()));
  EXPECT_EQ(PlayerData::Instance().GetSecondEarning(), 1u);
  EXPECT_EQ(view->text_goldCost->text(), "500");
  EXPECT_EQ(view->text_diamondCost->text(), "5");

  Give(PropType::Gold, 1000);
  ASSERT_TRUE(Tap("Panel/Btn_UpgradeGold"));
  EXPECT_EQ(Room(0).curLevel, 2);
  EXPECT_EQ(Count(PropType::Gold), 500) << "paid once";
  EXPECT_EQ(view->text_goldCost->text(), "575") << "15 % more a level";
  EXPECT_EQ(view->text_roomLevel->text(), "2");
  // The bar shows the level out of 100: level 2 fills 2 / 100 = 0.02.
  EXPECT_NEAR(view->img_UpGradeFill->fillAmount(), 0.02f, 1e-6f);
  // Gold per second: 1 × 1.08, truncated, is still 1.
  EXPECT_EQ(PlayerData::Instance().GetSecondEarning(), 1u);
  nlohmann::json saved = Saved();
  EXPECT_EQ(saved["BaseRoomUpGradeData"]["0"]["curLevel"], 2) << saved["BaseRoomUpGradeData"].dump();
  EXPECT_EQ(saved["PropCountMap"]["1"]["0"], "500");

  // 500 gold is short of 575: nothing happens.
  ASSERT_TRUE(Tap("Panel/Btn_UpgradeGold"));
  EXPECT_EQ(Room(0).curLevel, 2);
  EXPECT_EQ(Count(PropType::Gold), 500);

  Give(PropType::Diamond, 7);
  ASSERT_TRUE(Tap("Panel/Btn_UpgradeDiamond"));
  EXPECT_EQ(Room(0).curLevel, 3);
  // 7 diamonds less the price of 5 leave 2, which the next tap finds too few.
  EXPECT_EQ(Count(PropType::Diamond), 2);
  ASSERT_TRUE(Tap("Panel/Btn_UpgradeDiamond"));
  EXPECT_EQ(Room(0).curLevel, 3) << "2 diamonds do not buy a 5-diamond upgrade";
  EXPECT_EQ(Count(PropType::Diamond), 2);
}

TEST_F(BaseViewTest, ALockedRoomNeedsItsDiamondsAndItsEarningsAddUp) {
  // Set before the scene loads, because the door of an unlocked room is taken away as the base
  // opens.
  Room(0) = {true, 11};  // 1 × 1.08^10 = 2.15: 2 a second
  EnterBase();
  EXPECT_FALSE(DoorShown(0)) << "an unlocked room's door is gone when the base opens";
  Drag(60);  // three units down: past half-way to room 1
  ASSERT_EQ(controller->roomIndex, 1);
  EXPECT_EQ(view->text_unLock->text(), "50");
  // One diamond short of the price of 50, to test the limit from below; the tap must leave the
  // door where it is.
  Give(PropType::Diamond, 49);
  ASSERT_TRUE(Tap("Panel/Btn_UnLock"));
  EXPECT_FALSE(Room(1).unLockde);
  EXPECT_TRUE(DoorShown(1));
  Give(PropType::Diamond, 60);
  ASSERT_TRUE(Tap("Panel/Btn_UnLock"));
  EXPECT_TRUE(Room(1).unLockde);
  EXPECT_EQ(Count(PropType::Diamond), 10);
  // Room 1 earns 3 a second at level 1.
  EXPECT_EQ(PlayerData::Instance().GetSecondEarning(), 2u + 3u);
  // The rate for all rooms together is saved as text, outside the profile record.
  EXPECT_EQ(SavedFile()["secEarning"], "5");
}

TEST_F(BaseViewTest, PricesFollowTheRoomsLevelAndStopAtOneHundred) {
  struct Case {
    int room, level;
    const char* gold;
    const char* diamonds;
  };
  // 500 × 1.15^(level − 1), truncated; room 2: 4000 × 1.15^4 = 6996.025.
  const Case cases[] = {{0, 1, "500", "5"}, {0, 2, "575", "5"}, {0, 3, "661", "5"},
                        {2, 5, "6.9K", "10"}, {0, 100, "Max", "Max"}};
  for (int i = 0; i < 9; ++i) Room(i) = {true, 1};
  EnterBase();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.room) + " at " + std::to_string(c.level));
    Room(c.room).curLevel = c.level;
    // The level was changed behind the view's back, so the view is refreshed by hand. The room is
    // passed in, which lets room 2 be checked while the camera stays at room 0.
    view->RefreshUIValue(c.room);
    EXPECT_EQ(view->text_goldCost->text(), c.gold);
    EXPECT_EQ(view->text_diamondCost->text(), c.diamonds);
  }
  // At the top both buttons do nothing, with money enough for either.
  Room(0).curLevel = 100;
  // Brings the labels in line with level 100 before the taps, which act on room 0, where the
  // camera still stands.
  view->RefreshUIValue(0);
  Give(PropType::Gold, 1000000);
  Give(PropType::Diamond, 1000);
  ASSERT_TRUE(Tap("Panel/Btn_UpgradeGold"));
  ASSERT_TRUE(Tap("Panel/Btn_UpgradeDiamond"));
  EXPECT_EQ(Room(0).curLevel, 100);
  EXPECT_EQ(Count(PropType::Gold), 1000000);
  EXPECT_EQ(Count(PropType::Diamond), 1000);
  EXPECT_EQ(view->text_goldCost->text(), "Max");
}

TEST_F(BaseViewTest, EveryFifthLevelPaysTheRoomsDiamondBonusOnce) {
  struct Case {
    int room;
    long long bonus;  // the row's base × 1.1^((room + 1) div 5)
  };
  // Room 0: 10 × 1.1^(1 div 5) = 10 × 1 = 10. Room 4: 22 × 1.1^(5 div 5) = 24.2, paid as 24.
  const Case cases[] = {{0, 10}, {4, 24}};
  // Level 4 is one upgrade short of the bonus. The rooms between the two stay locked, which does
  // not stop the camera from passing them.
  for (const Case& c : cases) Room(c.room) = {true, 4};
  EnterBase();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.room);
    // Brought to the room by drags of one room each.
    for (int drags = 0; drags < 9 && controller->roomIndex < c.room; ++drags) Drag(60);
    ASSERT_EQ(controller->roomIndex, c.room);
    Give(PropType::Diamond, 1000);
    ASSERT_TRUE(Tap("Panel/Btn_UpgradeDiamond"));  // 4 -> 5
    EXPECT_EQ(Room(c.room).curLevel, 5);
    // The bonus comes on top of the price paid. For room 0 that is 1000 - 5 + 10 = 1005, and the
    // bonus-free upgrade to level 6 then leaves 1000.
    const long long paid = 1000 - static_cast<long long>(BaseEconomy::DiamondPrice(c.room));
    EXPECT_EQ(Count(PropType::Diamond), paid + c.bonus);
    EXPECT_TRUE(Shown(view->baseReward.get()));
    EXPECT_EQ(view->baseReward->rewardDiamond->text(), std::to_string(c.bonus));
    // The reward board has only just appeared, so it has to be laid out before a touch can be
    // aimed at its button.
    eng::Canvas::ForceUpdateCanvases();
    ASSERT_TRUE(test::TapButton(finger.script, Forms::BaseView, "RewardBoard/Btn_Get"));
    engine.RunFrames(3);
    EXPECT_FALSE(Shown(view->baseReward.get()));
    ASSERT_TRUE(Tap("Panel/Btn_UpgradeDiamond"));  // 5 -> 6: no bonus
    EXPECT_EQ(Room(c.room).curLevel, 6);
    EXPECT_EQ(Count(PropType::Diamond), paid + c.bonus - static_cast<long long>(BaseEconomy::DiamondPrice(c.room)));
    EXPECT_FALSE(Shown(view->baseReward.get()));
  }
}

TEST_F(BaseViewTest, DraggingMovesTheCameraBetweenStopsAndHidesThePanelMeanwhile) {
  EnterBase();
  // The stops run downwards, so room 1 has the smaller y and the pitch is positive.
  const float pitch = StopY(0) - StopY(1);
  ASSERT_GT(pitch, 0.0f);
  // A step is the finger's movement × 3 × the frame time: 60 pixels a
  // second's sixtieth each are 3 units, 40 are 2.
  struct Case {
    const char* what;
    float dy;
    int room;
  };
  // The cases build on each other: each one starts at the room where the one before it ended.
  const Case cases[] = {
      {"dragging up at room 0 does not move", -60, 0},
      {"short of half-way goes back", 40, 0},
      {"past half-way moves on", 60, 1},
      {"and on", 60, 2},
      {"back up", -60, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const float before = CameraY();
    bool hiddenWhileDragged = false;
    const glm::vec2 from{300.0f, 420.0f};
    finger.script.Drag(finger.script.frame() + 1, from, from + glm::vec2(0.0f, c.dy), 20);
    // Only 12 of the 20 frames are run here, so the finger is still down while the panel is looked
    // at. Both the button and the arrow must be hidden in the same frame.
    for (int f = 0; f < 12; ++f) {
      engine.RunFrame();
      hiddenWhileDragged = hiddenWhileDragged || (!Shown(view->btn_UnLock.get()) && !Shown(view->downPoint.get()));
    }
    // Checked in the middle of the drag, since after the snap the camera would be back at room 0's
    // stop in any case.
    if (c.room == 0 && c.dy < 0) EXPECT_NEAR(CameraY(), before, 1e-4f);
    // Long enough for the rest of the drag, the lift and the glide to the stop.
    engine.RunSeconds(0.6f);
    EXPECT_EQ(controller->roomIndex, c.room);
    EXPECT_NEAR(CameraY(), StopY(c.room), 1e-4f);
    EXPECT_TRUE(hiddenWhileDragged);
    EXPECT_TRUE(Shown(view->btn_UnLock.get())) << "shown again after the snap";
    EXPECT_EQ(Shown(view->upPoint.get()), c.room != 0);
  }
}

// A finger that comes down again while the camera still glides to a stop
// takes the camera from there: the glide gives way to the drag.
TEST_F(BaseViewTest, ADragStartedDuringTheGlideTakesOverFromIt) {
  EnterBase();
  const glm::vec2 from{300.0f, 420.0f};
  finger.script.Drag(finger.script.frame() + 1, from, from + glm::vec2(0.0f, 60.0f), 20);
  // Just past the end of the drag, so the glide has begun but has not arrived.
  engine.RunFrames(24);
  // The room index changes when the glide begins, not when the camera arrives, so it already reads
  // 1 here.
  ASSERT_EQ(controller->roomIndex, 1);
  ASSERT_TRUE(controller->IsSnapping());
  finger.script.Drag(finger.script.frame() + 1, from, from - glm::vec2(0.0f, 60.0f), 20);
  engine.RunFrames(23);
  engine.RunSeconds(0.6f);
  EXPECT_EQ(controller->roomIndex, 0) << "dragged back up past half-way";
  EXPECT_NEAR(CameraY(), StopY(0), 1e-4f);
  EXPECT_FALSE(Shown(view->upPoint.get()));
}

TEST_F(BaseViewTest, TheSafeBoxPaysWhatWaitsInItOnceAndIsShutWhenEmpty) {
  Room(0) = {true, 1};
  // Works out the gold per second from the room set above, so that the box already knows its rate
  // of 1 when it opens.
  BaseView::RefreshSecEarn();
  EnterBase();
  SafeBox* box = view->safeBox.get();
  ASSERT_TRUE(Shown(box));
  EXPECT_FALSE(box->btn_Box->interactable) << "nothing to collect yet";
  Give(PropType::Gold, 0);
  EXPECT_FALSE(Tap("SafeBox/Btn_Box"));
  // Calls the handler directly, past the disabled button, to show that the handler itself pays
  // nothing for an empty box.
  box->OnClickGetEarning();
  EXPECT_EQ(Count(PropType::Gold), 0);

  PlayerData::Instance().my_GameData.offlineEarning = 100;
  PlayerData::Instance().my_GameData.onlineEarning = 120;
  // The box refreshes its text and button once a second, so a little more than a second has to
  // pass.
  engine.RunSeconds(1.2f);
  EXPECT_TRUE(box->btn_Box->interactable);
  EXPECT_EQ(box->text_allEarning->text(), "120");
  EXPECT_EQ(box->text_secEearn->text(), "+1");
  ASSERT_TRUE(Tap("SafeBox/Btn_Box"));
  // The online amount alone is paid, 120 and not 220; the offline amount is cleared along with it.
  EXPECT_EQ(Count(PropType::Gold), 120);
  EXPECT_EQ(PlayerData::Instance().my_GameData.onlineEarning, 0u);
  EXPECT_EQ(PlayerData::Instance().my_GameData.offlineEarning, 0u);
  EXPECT_EQ(box->text_allEarning->text(), "0");
  EXPECT_FALSE(box->btn_Box->interactable);
  EXPECT_EQ(Saved()["onlineEarning"], 0);
  EXPECT_EQ(Saved()["PropCountMap"]["1"]["0"], "120");
}

}  // namespace
}  // namespace qb

namespace qb {
namespace {

using test::OnTop;
using test::Plan;
using test::Tap;

std::string SceneName() {
  eng::Scene* scene = eng::SceneManager::GetActiveScene();
  return scene ? scene->name() : std::string();
}

// Builds a step that is done once the given number of frames has passed since it was first asked,
// not since the plan was written. First asked at frame 500, WaitFrames(240) is done at frame 740.
// The start frame is held by a shared pointer, so that copies of the step agree on it.
Plan::Step WaitFrames(int frames) {
  auto since = std::make_shared<int>(-1);
  return [frames, since](int frame) {
    if (*since < 0) *since = frame;
    return frame - *since >= frames;
  };
}

// Leaves out the errors about a missing tracking address, so that the test fails on other errors
// only.
std::vector<std::string> ErrorsBesidesTracking(const std::vector<std::string>& errors) {
  std::vector<std::string> out;
  for (const std::string& e : errors)
    if (e.find("No Track Url") == std::string::npos) out.push_back(e);
  return out;
}

// Home, the base button, the rooms, back: the level scene is loaded again
// with the home screen on it, and its start button plays level 1. (Back
// once pushed the home screen inside the base scene, where no level is
// built, and the start that followed began nothing.)
TEST(BaseLoop, FromTheBaseBackHomeTheStartButtonPlaysTheLevel) {
  ProgramOptions o = test::HeadlessRunOptions(60 * 60, 0, "base-loop");
  GameRunner runner(o);
  eng::ScriptedInput& script = *runner.scriptedInput();
  std::string sceneAtBase;
  int levelAt = -1;
  Plan steps;
  steps.Then("home after boot", [](int) { return OnTop(Forms::HomeView); })
      .Then("base tapped", Tap(script, Forms::HomeView, "Btn_Base"))
      .Then("the base screen over the rooms", [&](int) {
        // The screen on top is not enough: the controller must exist too, which shows that the
        // rooms themselves are loaded.
        if (!OnTop(Forms::BaseView) || !BaseController::Instance()) return false;
        sceneAtBase = SceneName();
        return true;
      })
      .Then("back tapped", Tap(script, Forms::BaseView, "Btn_Back"))
      .Then("home in the level scene", [](int) {
        // All three must hold at once, because a home screen opened over the wrong scene would
        // satisfy the first alone.
        return OnTop(Forms::HomeView) && SceneName() == "Game_Scenes" && GameMgr::Instance()->player;
      })
      .Then("start tapped", Tap(script, Forms::HomeView, "Btn_Start"))
      .Then("level 1 under way", [&](int frame) {
        if (LevelResult::Get().level != 1 || !OnTop(Forms::GameView)) return false;
        levelAt = frame;
        return true;
      })
      .Then("a few seconds of it", [&](int frame) {
        // Lets the level run for 180 more frames, so that errors in its first moments reach the
        // log before the run is stopped.
        if (frame < levelAt + 180) return false;
        runner.Stop();
        return true;
      });
  eng::LogCapture log;
  test::SignInCloser signIn;
  runner.SetFrameHook([&](int frame) {
    // The plan stands still while the sign-in closer is busy, so the two do not send touches in
    // the same frame.
    if (!signIn.Busy(script, frame)) steps.Run(frame);
  });
  ASSERT_EQ(runner.Run(), 0);
  const nlohmann::json summary = nlohmann::json::parse(runner.SummaryLine());
  std::vector<std::string> errors;
  for (const eng::LogLine& line : log.Lines())
    if (line.level == eng::LogLevel::Error) errors.push_back(line.text);
  std::filesystem::remove_all(o.dataDir);

  // Checked before the values, which mean little if the plan did not get to its end; the message
  // names the step it stopped in.
  ASSERT_TRUE(steps.done()) << "stalled in: " << steps.stalledIn();
  EXPECT_EQ(sceneAtBase, "Base");
  EXPECT_EQ(summary["scene"], "Game_Scenes");
  EXPECT_EQ(summary["forms"]["main"], nlohmann::json::array({Forms::GameView}));
  EXPECT_EQ(summary["posted"].value("GameStart", 0), 1);
  EXPECT_EQ(summary["base"]["roomLevels"].size(), 9u) << "every room got its state at the base";
  // The message is put together only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(ErrorsBesidesTracking(errors).empty()) << ErrorsBesidesTracking(errors).front();
}

// A room bought in one run earns while the game is closed: five minutes
// later by the calendar (--clock), the safe box holds those minutes' gold
// and pays it out once.
TEST(BaseLoop, TheSafeBoxCollectsWhatTheRoomsEarnedWhileTheGameWasClosed) {
  ProgramOptions first = test::HeadlessRunOptions(60 * 40, 0, "base-away");
  first.clock = "2024-03-03T09:00:00+08:00";
  {
    GameRunner runner(first);
    eng::ScriptedInput& script = *runner.scriptedInput();
    Plan steps;
    steps.Then("home", [](int) { return OnTop(Forms::HomeView); })
        .Then("base tapped", Tap(script, Forms::HomeView, "Btn_Base"))
        .Then("room 0 bought", Tap(script, Forms::BaseView, "Panel/Btn_UnLock"))
        .Then("unlocked", [](int) { return PlayerData::Instance().GetSecondEarning() == 1; })
        .Then("a while at the base", WaitFrames(240))
        .Then("closed", [&](int) {
          runner.Stop();
          return true;
        });
    test::SignInCloser signIn;
    runner.SetFrameHook([&](int frame) {
      if (!signIn.Busy(script, frame)) steps.Run(frame);
    });
    ASSERT_EQ(runner.Run(), 0);
    ASSERT_TRUE(steps.done()) << "first run stalled in: " << steps.stalledIn();
  }

  // A copy of the first run's options, so it uses the same data folder and finds the save that run
  // left. Only the calendar differs.
  ProgramOptions second = first;
  second.clock = "2024-03-03T09:05:00+08:00";
  GameRunner runner(second);
  eng::ScriptedInput& script = *runner.scriptedInput();
  std::uint64_t waiting = 0;
  std::string shown;
  long long goldBefore = -1, goldAfter = -1;
  Plan steps;
  steps.Then("home", [](int) { return OnTop(Forms::HomeView); })
      .Then("base tapped", Tap(script, Forms::HomeView, "Btn_Base"))
      .Then("the safe box shows", [](int) {
        return OnTop(Forms::BaseView) && test::OpenScreenObject(Forms::BaseView, "SafeBox");
      })
      .Then("looked at", [&](int) {
        eng::GameObject* total = test::OpenScreenObject(Forms::BaseView, "SafeBox/Total");
        shown = total ? total->GetComponent<eng::Text>()->text() : "";
        // Text, waiting gold and balance are read in the same call as the tap. If the tap is not
        // possible yet the step runs again and reads them afresh, so they belong to the frame of
        // the tap that was made.
        waiting = PlayerData::Instance().my_GameData.onlineEarning;
        goldBefore = std::stoll(PlayerData::Instance().PeekPropCount(PropType::Gold));
        return test::TapButton(script, Forms::BaseView, "SafeBox/Btn_Box");
      })
      .Then("collected", [&](int) {
        // The waiting amount drops to 0 on payment, so this is the sign that the gold has been
        // credited.
        if (PlayerData::Instance().my_GameData.onlineEarning != 0) return false;
        goldAfter = std::stoll(PlayerData::Instance().PeekPropCount(PropType::Gold));
        runner.Stop();
        return true;
      });
  test::SignInCloser signIn;
  runner.SetFrameHook([&](int frame) {
    if (!signIn.Busy(script, frame)) steps.Run(frame);
  });
  ASSERT_EQ(runner.Run(), 0);
  std::ifstream in(std::filesystem::path(second.dataDir) / PlayerData::kSaveFile);
  const nlohmann::json saved = nlohmann::json::parse(in, nullptr, false);
  // The save has to be read before its folder is removed; both happen ahead of the checks, so a
  // failing check leaves no folder behind.
  std::filesystem::remove_all(second.dataDir);

  ASSERT_TRUE(steps.done()) << "second run stalled in: " << steps.stalledIn();
  // About 290 s away at 1 gold a second (the first run's last note of the
  // time was a few seconds before it closed), plus its own few seconds.
  EXPECT_GE(waiting, 280u);
  EXPECT_LE(waiting, 320u);
  // The text is refreshed once a second, so it may lag a second's gold.
  ASSERT_FALSE(shown.empty());
  // A total of about 300 is shown as plain digits, without the K of larger amounts, so the text
  // can be read as a number.
  EXPECT_NEAR(std::stod(shown), static_cast<double>(waiting), 1.0) << "the box shows what waits in it";
  EXPECT_EQ(goldAfter, goldBefore + static_cast<long long>(waiting)) << "paid once, in full";
  ASSERT_TRUE(saved.is_object());
  EXPECT_EQ(saved[PlayerData::kSaveFile]["offlineEarning"], 0);
  // The file must agree with the balance seen after the tap, and the offline share must be 0, or
  // the next start could pay it again.
  EXPECT_EQ(saved[PlayerData::kSaveFile]["PropCountMap"]["1"]["0"], std::to_string(goldAfter));
}

// Pictures of the base, drawn offscreen at 1280x720 once the camera has
// settled, into the folder QB_PICTURES names (to be looked at; without it
// the test is skipped): room 0 bought, in both languages, and the locked
// room below it with its unlock price.
struct BasePicture {
  const char* file;
  const char* lang;
  bool dragDown;
};

// googletest finds this function by its name and prints the picture's file name for a failing
// case, where it would otherwise show the raw bytes of the struct.
void PrintTo(const BasePicture& c, std::ostream* os) { *os << c.file; }

class BasePictures : public ::testing::TestWithParam<BasePicture> {};

TEST_P(BasePictures, TheBaseIsDrawnAsThePlayerSeesIt) {
  const char* folder = std::getenv("QB_PICTURES");
  if (!folder || !*folder) GTEST_SKIP() << "set QB_PICTURES to a folder for the pictures";
  const BasePicture& c = GetParam();
  const std::filesystem::path file = std::filesystem::path(folder) / c.file;
  // The last step waits for the file to exist, so a picture left from an earlier run would end the
  // wait before the new one is drawn.
  std::filesystem::remove(file);
  ProgramOptions o = test::HeadlessRunOptions(60 * 60, 0, std::string("base-picture-") + c.lang);
  o.lang = c.lang;
  o.windowWidth = 1280;
  o.windowHeight = 720;
  // This is the run's own screenshot setting, given a name that no case uses. The picture itself
  // is asked for by the step that follows the settling.
  o.screenshot = (std::filesystem::path(folder) / "unused-last-frame.png").string();
  GameRunner runner(o);
  eng::ScriptedInput& script = *runner.scriptedInput();
  Plan steps;
  steps.Then("home", [](int) { return OnTop(Forms::HomeView); })
      .Then("base tapped", Tap(script, Forms::HomeView, "Btn_Base"))
      .Then("room 0 bought", Tap(script, Forms::BaseView, "Panel/Btn_UnLock"))
      .Then("the shutter up", WaitFrames(90));
  if (c.dragDown)
    steps.Then("dragged down a room", [&script](int) {
           // The same 60 pixels over 20 frames that carry the camera one room down in the drag
           // tests above.
           script.Drag(script.frame() + 1, {300.0f, 420.0f}, {300.0f, 480.0f}, 20);
           return true;
         })
        .Then("settled", WaitFrames(120));
  steps.Then("drawn", [&](int frame) {
         // Asks for the coming frame, and the next step then looks once a frame until the file is
         // there.
         eng::Renderer::Current()->RequestScreenshot(file.string(), frame + 1);
         return true;
       })
      .Then("written", [&](int) {
        if (!std::filesystem::exists(file)) return false;
        runner.Stop();
        return true;
      });
  test::SignInCloser signIn;
  runner.SetFrameHook([&](int frame) {
    if (!signIn.Busy(script, frame)) steps.Run(frame);
  });
  ASSERT_EQ(runner.Run(), 0);
  std::filesystem::remove_all(o.dataDir);
  ASSERT_TRUE(steps.done()) << "stalled in: " << steps.stalledIn();
  std::cout << "picture: " << file.string() << "\n";
}

INSTANTIATE_TEST_SUITE_P(Base, BasePictures,
                         ::testing::Values(BasePicture{"base-room0-US.png", "US", false},
                                           BasePicture{"base-room0-CN2.png", "CN2", false},
                                           BasePicture{"base-room1-US.png", "US", true},
                                           BasePicture{"base-room1-CN2.png", "CN2", true}),
                         [](const ::testing::TestParamInfo<BasePicture>& info) {
                           // Test names may hold only letters, digits and underscores. The first
                           // five characters and the ending are cut off and dashes replaced:
                           // base-room0-US.png becomes room0_US.
                           std::string name = info.param.file;
                           name = name.substr(5, name.find('.') - 5);
                           for (char& ch : name)
                             if (ch == '-') ch = '_';
                           return name;
                         });

}  // namespace
}  // namespace qb
