/*
 * Plays whole levels of the shipped game headless and checks how each kind of level ends: at a
 * vehicle, at the shop car, or with no third person switch. Play registers its handlers, runs the
 * game for a number of frames, removes the handlers and returns a Run with everything that was
 * noted. The tests then read that record, not the game, which is gone by then. Fights are skipped
 * by a timer that ends each stop, and heavy armour keeps the soldier alive meanwhile.
 */
#include "game/core/app/GameMgr.h"
#include "game/core/app/GameRunner.h"
#include "game/core/events/Forms.h"
#include "game/core/events/NotificationArgs.h"
#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"
#include "game/core/services/Timer.h"
#include "game/level/MapMgr.h"
#include "game/opponents/Transport.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerStatusInfo.h"
#include "game/player/PlayerModMgr.h"
#include "game/player/PlayerMovement.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include "tests/support/HeadlessRun.h"
#include "tests/support/ScreenTaps.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace qb {
namespace {

// The shipped game started at a level from the command line and played to
// its end without a weapon: every fight stop is ended a moment after it
// starts by posting NoEnemiesLeft, as the weapon's kill counter will.
class ShippedLevelWalk : public ::testing::Test {
 protected:
  // What one play leaves behind. The piece and point numbers stay at -1 if the third person switch
  // does not happen, and a notification that was not posted has no entry in the map.
  struct Run {
    nlohmann::json summary;
    std::map<std::string, int> posted;
    int thirdAtPiece = -1, thirdAtPoint = -1, thirdPoints = -1, pieces = -1;
    bool seated = false, running = false;  // the body, when the level is won
    std::vector<std::string> errors;
  };

  // The handlers are registered before the game starts, so that GameStart itself is caught. They
  // fill the local record by reference, which is why all of them are removed before it is
  // returned.
  Run Play(int level, int frames) {
    ProgramOptions o = test::HeadlessRunOptions(frames, level, "walk-" + std::to_string(level));

    Run run;
    NotificationMgr& bus = NotificationMgr::Instance();
    const char* watched[] = {Notifications::GameStart,   Notifications::StartBulletTime,
                             Notifications::Next_Map,    Notifications::MoveToThirdPersonView,
                             Notifications::MoveToTransport, Notifications::ArrivedAtShopCar,
                             Notifications::GameWin};
    // The prefix gives each counting delegate a name of its own, so it can be removed apart from
    // the other delegates this fixture puts on the same notification, such as the armour on
    // GameStart.
    for (const char* name : watched)
      bus.RegisterNotification(name, NotificationDelegate(this, std::string("walk ") + name,
                                                          [&run, name](NotificationArgs*) { ++run.posted[name]; }));
    // This is a walk, not a fight: armour for every shot keeps the soldier alive
    // while the enemies of each stop fire at him.
    bus.RegisterNotification(Notifications::GameStart, NotificationDelegate(this, "armour", [](NotificationArgs*) {
      // 1 << 30 is 1,073,741,824: far more shots than a run can hold, and still within an int.
      if (PlayerStatusInfo* status = PlayerController::Instance()->my_StatusInfo.get()) status->armorNum = 1 << 30;
    }));
    bus.RegisterNotification(Notifications::StartBulletTime, NotificationDelegate(this, "end stop", [](NotificationArgs*) {
      // The end is posted a quarter of a second later and not from inside this handler, so the
      // stop has fully begun before it is told to end.
      if (Timer* timer = Timer::Instance())
        timer->AddTimer(0.25f, [] { NotificationMgr::Instance().PostNotification(Notifications::NoEnemiesLeft); });
    }));
    bus.RegisterNotification(Notifications::MoveToThirdPersonView,
                             NotificationDelegate(this, "third", [&run](NotificationArgs*) {
                               PlayerMovement* walk = PlayerController::Instance()->my_Movement.get();
                               MapMgr* maps = MapMgr::Instance();
                               // Taken at the moment of the switch, because the soldier moves on
                               // and the indices change after it.
                               run.thirdAtPiece = maps->curMapIndex;
                               run.pieces = static_cast<int>(maps->MapList.size());
                               run.thirdAtPoint = walk->pathIndex;
                               run.thirdPoints = walk->PointCount();
                             }));
    // The body is inspected as the win is posted, since the scene no longer exists when the test
    // makes its checks. Seated means that the body's parent is the seat of the level's vehicle.
    bus.RegisterNotification(Notifications::GameWin, NotificationDelegate(this, "seated", [&run](NotificationArgs*) {
      PlayerModMgr* body = eng::FindObjectOfType<PlayerModMgr>(true);
      Transport* ride = GameMgr::Instance()->transport.get();
      run.seated = body && ride && body->transform()->parent() == ride->seatPos.get();
      run.running = body && body->anim && body->anim->GetBool("Run");
    }));
    {
      // Boss levels open with the flak jacket offer: declined once it can be.
      bool declined = false;
      // The tap is tried again until it succeeds, as the offer is not there from the start. After
      // that the flag stops further taps; on levels without the offer it stays false and nothing
      // happens.
      test::HeadlessRunResult result = test::RunHeadless(o, [&declined](GameRunner& runner, int) {
        if (!declined) declined = test::TapButton(*runner.scriptedInput(), Forms::GunPushView, "Btn_Back");
      });
      EXPECT_EQ(result.exitCode, 0);
      run.summary = std::move(result.summary);
      run.errors = std::move(result.errors);
    }
    // Removal goes by owner and name, so an empty callback is enough, but each name must match the
    // one used above exactly.
    for (const char* name : watched) bus.UnRegisterNotification(NotificationDelegate(this, std::string("walk ") + name, {}));
    bus.UnRegisterNotification(NotificationDelegate(this, "end stop", {}));
    bus.UnRegisterNotification(NotificationDelegate(this, "armour", {}));
    bus.UnRegisterNotification(NotificationDelegate(this, "third", {}));
    bus.UnRegisterNotification(NotificationDelegate(this, "seated", {}));
    std::filesystem::remove_all(o.dataDir);
    return run;
  }

  // The tracking events sent, each logging that no endpoint is set.
  static int Tracked(const Run& run) {
    return static_cast<int>(std::count(run.errors.begin(), run.errors.end(), "DoTrackEvents:No Track Url"));
  }
  // Errors other than the tracking endpoint's, which has no URL here.
  static std::vector<std::string> OtherErrors(const Run& run) {
    std::vector<std::string> other;
    for (const std::string& text : run.errors)
      if (text != "DoTrackEvents:No Track Url") other.push_back(text);
    return other;
  }
};

TEST_F(ShippedLevelWalk, LevelOneIsWalkedToItsVehicleAndWon) {
  const Run run = Play(1, 60 * 120);
  const nlohmann::json& summary = run.summary;
  ASSERT_TRUE(summary["level"].is_object());
  const int pieces = summary["level"]["pieces"];
  // at() throws for a notification that was not posted, which fails the test just as a wrong count
  // does.
  EXPECT_EQ(run.posted.at(Notifications::GameStart), 1);
  // A lower bound, as a piece may hold more than one stop.
  EXPECT_GE(run.posted.at(Notifications::StartBulletTime), pieces);
  // Posted on each change of piece, so a level of four pieces gives three.
  EXPECT_EQ(run.posted.at(Notifications::Next_Map), pieces - 1);
  EXPECT_EQ(run.posted.at(Notifications::MoveToThirdPersonView), 1);
  EXPECT_EQ(run.thirdAtPiece, pieces - 1);
  // The switch comes at the third point from the end of the last piece: with 10 points, at index
  // 7.
  EXPECT_EQ(run.thirdAtPoint, run.thirdPoints - 3);
  EXPECT_EQ(run.posted.at(Notifications::MoveToTransport), 1);
  EXPECT_EQ(run.posted.at(Notifications::GameWin), 1);
  EXPECT_TRUE(run.seated);
  EXPECT_TRUE(run.running);
  EXPECT_EQ(run.posted.count(Notifications::ArrivedAtShopCar), 0u);
  // A first level start, its end with the time taken, and the win screen opening (two events).
  EXPECT_EQ(Tracked(run), 4);
  EXPECT_EQ(summary["player"]["state"], 0);
  EXPECT_EQ(summary["player"]["firstPerson"], false);
  EXPECT_EQ(summary["player"]["piece"], pieces - 1);
  EXPECT_EQ(OtherErrors(run), std::vector<std::string>{});
}

TEST_F(ShippedLevelWalk, AShopLevelEndsAtTheShopCar) {
  const Run run = Play(5, 60 * 150);
  // The record is const and at() would throw on a missing entry, so an absent notification is
  // turned into 0 and the failure shows as a plain count.
  EXPECT_EQ(run.posted.count(Notifications::MoveToThirdPersonView) ? run.posted.at(Notifications::MoveToThirdPersonView) : 0, 1);
  EXPECT_EQ(run.posted.count(Notifications::ArrivedAtShopCar) ? run.posted.at(Notifications::ArrivedAtShopCar) : 0, 1);
  // The shop car takes the place of both the vehicle and the win, so neither may appear.
  EXPECT_EQ(run.posted.count(Notifications::MoveToTransport), 0u);
  EXPECT_EQ(run.posted.count(Notifications::GameWin), 0u);
  EXPECT_EQ(Tracked(run), 0);  // a shop level's end sends no level-end event
  EXPECT_EQ(OtherErrors(run), std::vector<std::string>{});
}

TEST_F(ShippedLevelWalk, ABossLevelHasNoThirdPersonSwitch) {
  const Run run = Play(10, 60 * 90);
  // Shows that the level really started; without this, the missing switch below would also be true
  // of a game that did nothing.
  EXPECT_EQ(run.posted.count(Notifications::GameStart) ? run.posted.at(Notifications::GameStart) : 0, 1);
  EXPECT_EQ(run.posted.count(Notifications::MoveToThirdPersonView), 0u);
}

}  // namespace
}  // namespace qb
