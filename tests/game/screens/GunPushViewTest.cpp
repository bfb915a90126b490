/*
 * Runs the whole game headless once per case, to check the offer made before a level starts and
 * what taking or declining it changes. Play starts the level, and its frame hook watches the
 * offer, taps the case's buttons in order and fills a Seen record. The test then compares that
 * record with the case's expected row. Expectations run only after the game has ended, so
 * everything they need must be captured by the hook while the screen and the soldier still exist.
 */
#include "game/core/app/GameMgr.h"
#include "game/core/app/GameRunner.h"
#include "game/core/events/Forms.h"
#include "game/core/events/Layers.h"
#include "game/core/events/NotificationMgr.h"
#include "game/core/ui/MainFormLayer.h"
#include "game/player/PlayerAttack.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerStatusInfo.h"
#include "game/profile/PlayerData.h"
#include "game/screens/level/GunPushView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"

#include "tests/game/screens/TrackSpy.h"
#include "tests/support/HeadlessRun.h"
#include "tests/support/ScreenTaps.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace qb {
namespace {

constexpr int kFps = 60;

bool Shown(const char* path) { return test::OpenScreenObject(Forms::GunPushView, path) != nullptr; }

// Null also when the form exists but is inactive, so callers treat a hidden offer as closed.
GunPushView* OpenOffer() {
  MainFormLayer* main = MainFormLayer::Instance();
  auto* view = main ? dynamic_cast<GunPushView*>(main->GetForm(Forms::GunPushView)) : nullptr;
  return view && view->gameObject()->activeInHierarchy() ? view : nullptr;
}

// Asks whether the game manager exists before fetching it, because the hook already runs during
// start-up.
PlayerController* Soldier() {
  GameMgr* game = GameMgr::HasInstance() ? GameMgr::Instance() : nullptr;
  return game ? game->player.get() : nullptr;
}

// What the offer showed a moment after it opened, what tapping did, and
// how the level began.
struct Seen {
  bool opened = false;
  bool pausedWhileOpen = false;
  std::string name;
  bool adButton = false, freeButton = false;
  // The defaults are the opposite of what an ordinary offer shows, so a value that was never
  // captured fails the comparison.
  bool backAtOpen = true, backLater = false;
  std::string modelName;
  bool modelOnPreviewLayer = false;
  bool previewCameraSeesIt = false;
  float modelScale = 0;
  float turnPerFrame = 0;
  int tapsMade = 0;
  int gameStarts = 0;
  bool gameViewOnTop = false;
  bool firstPerson = false;
  // Starts at -1 because 0 is a real result here, the soldier's own weapon. Armour does the same,
  // as 0 means none.
  int weaponInHand = -1;
  int armour = -1;
  int profileWeapon = -1;
  bool weaponTwoOwned = false;
  // The offer's tracked events, in order.
  std::vector<std::string> tracked;
};

struct Case {
  const char* name;
  int level;
  const char* host;
  bool ownWeaponTwo;
  // Buttons tapped in order, each once it shows ("Btn_AD", "Btn_Free",
  // "Btn_Back"); a tap after a failed advert shows the offer stayed open.
  std::vector<const char*> taps;
};

// The level started at once (as the next level is), with the profile owning
// weapon 2 when asked; the offer is looked at once it has been open for
// 3.5 s (the back button's delay has passed), then the buttons are tapped
// through the event system.
Seen Play(const Case& c) {
  ProgramOptions o = test::HeadlessRunOptions(kFps * 20, c.level, std::string("offer-") + std::to_string(c.level));
  o.host = std::string("scripted:") + c.host;
  GameRunner runner(o);
  eng::ScriptedInput& script = *runner.scriptedInput();
  // The counts are the process's: a run counts from where it began.
  const int startsBefore = NotificationMgr::PostedCounts().value("GameStart", 0);
  eng::LogCapture log;
  Seen seen;
  // -1 means not opened yet. The first opening frame is kept, and all later timing counts from it.
  int openedAt = -1;
  std::size_t next = 0;
  int tappedAt = -1;
  bool gave = false;
  bool begun = false;
  glm::quat turntableBefore(1, 0, 0, 0);
  test::TrackSpy* spy = nullptr;
  runner.SetFrameHook([&](int frame) {
    if (!spy) spy = test::TrackSpy::On();
    PlayerData& profile = PlayerData::Instance();
    // The profile is open once start-up shows the loading screen.
    MainFormLayer* main = MainFormLayer::Instance();
    if (c.ownWeaponTwo && !gave && main && main->IsFormActive(Forms::LoadingView)) {
      // Given during loading, before the level's offer is chosen, since owning the weapon can
      // change what is offered.
      profile.SetPropCount(PropType::Weapon, "1", 2);
      gave = true;
    }
    GunPushView* view = OpenOffer();
    if (view && openedAt < 0) {
      openedAt = frame;
      seen.opened = true;
      seen.backAtOpen = Shown("Btn_Back");
    }
    // Runs one frame after the block below has stored the rotation. The inverse of the old
    // rotation times the new one leaves just the turn made in that single frame.
    if (view && view->modelPos && frame == openedAt + kFps * 7 / 2 + 1)
      seen.turnPerFrame = glm::degrees(glm::angle(glm::inverse(turntableBefore) * view->modelPos->localRotation()));
    // 60 * 7 / 2 is 210 frames, or 3.5 s, which is past the 180 frames the back button waits.
    if (view && frame == openedAt + kFps * 7 / 2) {
      if (view->modelPos) turntableBefore = view->modelPos->localRotation();
      seen.pausedWhileOpen = GameMgr::Instance()->IsGamePause();
      seen.name = view->weaponName ? view->weaponName->text() : "";
      seen.adButton = Shown("Btn_AD");
      seen.freeButton = Shown("Btn_Free");
      seen.backLater = Shown("Btn_Back");
      if (eng::GameObject* model = view->weaponObj.get()) {
        seen.modelName = model->name();
        seen.modelScale = model->transform()->localScale().x;
        auto* renderer = model->GetComponentInChildren<eng::MeshRenderer>();
        seen.modelOnPreviewLayer = renderer && renderer->gameObject()->layer() == GameLayer::Model;
        // Each layer is one bit of the camera's mask: layer 5, for example, is seen only if the
        // bit worth 32 is set.
        seen.previewCameraSeesIt =
            view->modelCamera && renderer && (view->modelCamera->cullingMask & (1u << renderer->gameObject()->layer()));
      }
    }
    // One tap at a time, each a second after the one before.
    if (view && next < c.taps.size() && frame >= openedAt + kFps * 7 / 2 && frame - tappedAt > kFps &&
        test::TapButton(script, Forms::GunPushView, c.taps[next])) {
      // Moves on only when the tap was accepted, so a button that is not there yet is tried again
      // on the next frame.
      ++next;
      tappedAt = frame;
      seen.tapsMade = static_cast<int>(next);
    }
    // What the soldier carries as the level begins (enemies may hit the
    // armour later).
    PlayerController* player = Soldier();
    if (player && !begun && main && main->IsFormActive(Forms::GameView)) {
      // Taken once, on the first frame with the game view active.
      begun = true;
      if (player->my_Attack) seen.weaponInHand = player->my_Attack->chooseWeapon;
      if (player->my_StatusInfo) seen.armour = player->my_StatusInfo->armorNum;
    }
    // Overwritten every frame, so what remains is the state at the end of the run.
    seen.profileWeapon = profile.my_GameData.NowWeaponId;
    seen.weaponTwoOwned = profile.IsHaveProp(PropType::Weapon, 2);
  });
  EXPECT_EQ(runner.Run(), 0) << c.name;
  // Keeps only the offer's own events, since a whole run tracks others as well.
  if (spy) seen.tracked = spy->Only({"55", "56", "57", "58", "60", "61", "62", "63"});
  const nlohmann::json summary = nlohmann::json::parse(runner.SummaryLine());
  // Several cases play the same level under the same run name. Removing the folder keeps an owned
  // weapon from reaching the next case.
  std::filesystem::remove_all(o.dataDir);
  seen.gameStarts = NotificationMgr::PostedCounts().value("GameStart", 0) - startsBefore;
  // Compared with the whole list, so an offer left open beneath or above the game view fails too.
  seen.gameViewOnTop = summary["forms"]["main"] == nlohmann::json::array({Forms::GameView});
  seen.firstPerson = summary["player"].value("firstPerson", false);
  // Without a tracking endpoint every tracked event logs that it has none.
  for (const eng::LogLine& line : log.Lines())
    if (line.level == eng::LogLevel::Error && line.text != "DoTrackEvents:No Track Url") ADD_FAILURE() << line.text;
  return seen;
}

// Each row pairs what is played with what must be seen. Owning weapon 2 turns a Push_a of 2 into
// the flak jacket but leaves 1002 as it is. The tracked lists show how far the advert got: the
// last event, 58 or 63, comes only with success, a failure stops one earlier, and a silent advert
// stops after the request, with no second request for the second tap.
TEST(GunPushView, TheLevelRowsOfferDecidesWhatIsShownAndWhatTakingItGives) {
  struct Expect {
    bool opened;
    const char* name;
    bool ad, free, backLater;
    const char* model;
    float scale;
    int weapon, armour;
    std::vector<std::string> tracked;
  };
  const std::pair<Case, Expect> cases[] = {
      {{"Push_a 0 (level 1): no offer, the glide at once", 1, "success", false, {}},
       {false, "", false, false, false, "", 0, 0, 0, {}}},
      {{"Push_a 999 (level 4): the flak jacket for an advert", 4, "success", false, {"Btn_AD"}},
       {true, "FLAK JACKET", true, false, true, "Armor", 200, 0, 3, {"60", "61", "62", "63"}}},
      {{"Push_a 2 (level 3): the MP5 for an advert that succeeds", 3, "success", false, {"Btn_AD"}},
       {true, "MP5", true, false, true, "MP5", 600, 2, 0, {"55", "56", "57", "58"}}},
      {{"Push_a 2 with the advert failing: declined afterwards", 3, "fail", false, {"Btn_AD", "Btn_Back"}},
       {true, "MP5", true, false, true, "MP5", 600, 0, 0, {"55", "56", "57"}}},
      {{"Push_a 2 with weapon 2 owned: the flak jacket instead", 3, "success", true, {"Btn_AD"}},
       {true, "FLAK JACKET", true, false, true, "Armor", 200, 0, 3, {"60", "61", "62", "63"}}},
      {{"Push_a 1002 (level 2): the MP5 free, no way to decline", 2, "success", false, {"Btn_Free"}},
       {true, "MP5", false, true, false, "MP5", 600, 2, 0, {"55"}}},
      {{"Push_a 1002 with weapon 2 owned: still the free MP5", 2, "success", true, {"Btn_Free"}},
       {true, "MP5", false, true, false, "MP5", 600, 2, 0, {"55"}}},
      {{"Push_a 999 with an advert that never answers: a second tap asks for no second one, then declined", 4,
        "silent", false, {"Btn_AD", "Btn_AD", "Btn_Back"}},
       {true, "FLAK JACKET", true, false, true, "Armor", 200, 0, 0, {"60", "61"}}},
      {{"Push_a 999 declined", 4, "success", false, {"Btn_Back"}},
       {true, "FLAK JACKET", true, false, true, "Armor", 200, 0, 0, {"60"}}},
  };
  for (const auto& [c, want] : cases) {
    SCOPED_TRACE(c.name);
    const Seen seen = Play(c);
    EXPECT_EQ(seen.opened, want.opened);
    // Without an offer the record holds only its defaults, so these checks would say nothing.
    if (want.opened) {
      EXPECT_TRUE(seen.pausedWhileOpen);
      EXPECT_EQ(seen.name, want.name);
      EXPECT_EQ(seen.adButton, want.ad);
      EXPECT_EQ(seen.freeButton, want.free);
      EXPECT_FALSE(seen.backAtOpen) << "the back button waits 3 s";
      EXPECT_EQ(seen.backLater, want.backLater);
      EXPECT_EQ(seen.modelName, std::string(want.model) + "(Clone)");
      EXPECT_FLOAT_EQ(seen.modelScale, want.scale);
      EXPECT_TRUE(seen.modelOnPreviewLayer);
      EXPECT_TRUE(seen.previewCameraSeesIt);
      EXPECT_NEAR(seen.turnPerFrame, 2.0f, 0.01f) << "the turntable turns 2 degrees a frame";
      // A button that never appeared leaves this count short.
      EXPECT_EQ(seen.tapsMade, static_cast<int>(c.taps.size()));
    }
    // Taken or declined, the camera glides in and the level begins.
    EXPECT_EQ(seen.gameStarts, 1);
    EXPECT_TRUE(seen.gameViewOnTop);
    EXPECT_TRUE(seen.firstPerson);
    EXPECT_EQ(seen.weaponInHand, want.weapon);
    EXPECT_EQ(seen.armour, want.armour);
    // For this level only: the profile keeps its own weapon.
    EXPECT_EQ(seen.profileWeapon, 0);
    // Taking the weapon must not make it owned: only the cases that were given it beforehand have
    // it at the end.
    EXPECT_EQ(seen.weaponTwoOwned, c.ownWeaponTwo);
    EXPECT_EQ(seen.tracked, want.tracked);
  }
}

}  // namespace
}  // namespace qb
