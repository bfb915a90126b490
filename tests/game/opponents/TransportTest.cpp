/*
 * Checks how a level ends when its vehicle is told to leave: with a win posted at once, with a win
 * a second later after a ride, or with the armoury screen instead. A handler on the notification
 * bus counts the wins and notes their time, and the tests compare that with movement, sound,
 * player state and open forms. The tables, the profile and the bus are shared singletons, so the
 * fixture fills them before each test and clears them after it. Level row and equipped weapon have
 * to be set before Leave is called.
 */
#include "game/opponents/Transport.h"

#include "game/config/TableLoader.h"
#include "game/config/Tables.h"
#include "game/core/app/Components.h"
#include "game/core/app/GameMgr.h"
#include "game/core/events/Forms.h"
#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"
#include "game/core/services/AudioMgr.h"
#include "game/opponents/Helicopter.h"
#include "game/opponents/Jeep.h"
#include "game/opponents/Motorbike.h"
#include "game/opponents/Seaplane.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerState.h"
#include "game/player/PlayerStatusInfo.h"
#include "game/profile/PlayerData.h"
#include "tests/game/core/ui/FormTestSupport.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <glm/gtc/quaternion.hpp>

#include <filesystem>
#include <functional>

namespace qb {
namespace {

// The shipped sounds, the screen layers with a stand-in armoury screen, the
// level row and the equipped weapon set by each test.
class TransportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAllComponents();
    // The shipped sounds, then the fixtures' stand-in armoury screen.
    stage.Build(std::string(QB_SOURCE_DIR) + "/assets");
    audio = stage.boot->AddComponent<AudioMgr>();
    auto load = audio->StartCoroutine(audio->LoadAllSounds());
    // The loading coroutine advances only as frames run; the limit of 20 keeps a load that never
    // finishes from hanging the test.
    for (int i = 0; i < 20 && load.running(); ++i) engine.RunFrame();
    // Switched only after the sounds have had their frames to load, since they come from the
    // shipped assets and not from the fixtures.
    eng::Content::SetRoot(std::string(QB_TEST_DIR) + "/fixtures");
    stage.main->RegisterForm(Forms::WarehouseView, "GUI_US/WarehouseView");
    ClearAllTables();
    // mkdtemp overwrites the X's in place, so the folder name is taken from the pattern only after
    // the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "qb-ride-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    PlayerData::Instance() = PlayerData();
    PlayerData::Instance().SetDataFolder(folder.string());
    PlayerData::Instance().Init(PlayerData::kSaveFile);
    PlayerData::Instance().my_GameData.NowLevel = 1;
    // Has to follow ClearAllTables, which would wipe the row again.
    SetLevel(0);
    bus().RegisterNotification(Notifications::GameWin, NotificationDelegate(this, "win", [this](NotificationArgs*) {
      ++wins;
      winAt = eng::Time::time();
    }));
    // The soldier, whose state the vehicle clears when it wins.
    eng::GameObject* soldier = eng::GameObject::Create("Player");
    status = soldier->AddComponent<PlayerStatusInfo>();
    soldier->AddComponent<PlayerController>();
  }
  void TearDown() override {
    // The handler captures this fixture, so it must be off the bus before the fixture is
    // destroyed. Owner and name repeat those of the registration; the callback can stay empty.
    bus().UnRegisterNotification(NotificationDelegate(this, "win", {}));
    ClearAllTables();
    PlayerData::Instance() = PlayerData();
    std::filesystem::remove_all(folder);
  }
  static NotificationMgr& bus() { return NotificationMgr::Instance(); }

  // Replaces the whole table with a single row for level 1, the level SetUp selects; only the
  // upgrade column varies.
  void SetLevel(int weaponUpgrade) {
    Struct_Level::Clear();
    ParseTableText<Struct_Level>("1#Day#0#0#1#Walk#1#0#100#0#Gold,100#0#0#25#2#0#0#0#3#" + std::to_string(weaponUpgrade) +
                                 "#Level_Test##Level#10#\n");
  }
  // Leaves one weapon in the table, at index 0, and equips it. The limits are joined by
  // underscores, in the same order as the three levels in the owned data.
  void SetWeapon(const std::string& limits, WeaponData owned) {
    Struct_Weapons::Clear();
    auto row = std::make_unique<Struct_Weapons>();
    row->upgrades_limit = limits;
    Struct_Weapons::DatasList.push_back(std::move(row));
    PlayerData::Instance().my_GameData.NowWeaponId = 0;
    PlayerData::Instance().SetWeaponData(0, owned);
  }

 public:
  // Public because the case table's lambdas call it through a TransportTest reference, which a
  // test's derived class may not do with a protected member.
  template <class T>
  T* MakeVehicle(const char* name) {
    eng::GameObject* object = eng::GameObject::Create(name);
    // Turned a quarter about y, so "own" directions differ from the world's.
    object->transform()->set_rotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    return object->AddComponent<T>();
  }

 protected:

  // Declared before the stage, so it is built first and destroyed last.
  eng::Engine engine;
  test::FormStage stage;
  AudioMgr* audio = nullptr;
  PlayerStatusInfo* status = nullptr;
  std::filesystem::path folder;
  int wins = 0;
  double winAt = -1;
};

TEST_F(TransportTest, EachVehicleLeavesAlongItsOwnDirectionAtItsSpeedAndWinsASecondLater) {
  struct Case {
    const char* name;
    std::function<Transport*(TransportTest&)> make;
    // The quarter turn carries own +z to world +x and own -x to world +z: the jeep's {0, 0, 16} is
    // therefore its own -x, while the helicopter's up is unchanged.
    glm::vec3 perSecond;  // world direction × speed for the quarter-turned vehicle
    const char* loop;     // the looping engine sound, if any
  };
  const Case cases[] = {
      {"Helicopter", [](TransportTest& t) { return t.MakeVehicle<Helicopter>("feiji_01"); }, {0, 10, 0}, nullptr},
      {"Jeep", [](TransportTest& t) { return t.MakeVehicle<Jeep>("jipu01"); }, {0, 0, 16}, "Car_roar"},
      {"Motorbike", [](TransportTest& t) { return t.MakeVehicle<Motorbike>("motuo01"); }, {16, 0, 0}, nullptr},
      {"Seaplane", [](TransportTest& t) { return t.MakeVehicle<Seaplane>("feiji_02"); }, {20, 0, 0}, nullptr},
  };
  for (const Case& c : cases) {
    wins = 0;
    Transport* ride = c.make(*this);
    engine.RunFrame();
    const int voices = eng::AudioSystem::Get().voiceCount();
    const glm::vec3 from = ride->transform()->position();
    // Set to something other than 0, so that the check for 0 after the win proves it was cleared.
    status->playerState = PlayerState::SEARCH_ROAD | PlayerState::KEEP_ATTACK;
    const double leftAt = eng::Time::time();
    ride->Leave();
    EXPECT_TRUE(static_cast<LeavingTransport*>(ride)->leave) << c.name;
    if (c.loop) {
      EXPECT_EQ(audio->m_LoopAudio->clipName(), c.loop) << c.name;
      EXPECT_TRUE(audio->m_LoopAudio->isPlaying()) << c.name;
    } else {
      EXPECT_EQ(eng::AudioSystem::Get().voiceCount(), voices + 1) << c.name;  // one roar, once
    }
    // Half a second at 60 frames a second: the jeep should have covered 8 units, give or take 0.8.
    engine.RunFrames(30);
    const glm::vec3 moved = ride->transform()->position() - from;
    EXPECT_NEAR(glm::length(moved - c.perSecond * 0.5f), 0.0f, glm::length(c.perSecond) * 0.05f) << c.name;
    EXPECT_EQ(wins, 0) << c.name;
    // Brings the total to 62 frames, about 1.03 s, just past the moment the win is due.
    engine.RunFrames(32);
    EXPECT_EQ(wins, 1) << c.name;
    EXPECT_NEAR(winAt - leftAt, 1.0, 0.05) << c.name;
    EXPECT_EQ(status->playerState, 0) << c.name;
    EXPECT_FALSE(audio->m_LoopAudio->isPlaying()) << c.name;
    eng::Destroy(ride->gameObject());
  }
}

// No frame runs between Leave and the check, so the plain vehicle has to post its win within the
// call itself.
TEST_F(TransportTest, TheLastVehicleMadeIsTheLevelsAndThePlainOneWinsAtOnce) {
  Transport* first = MakeVehicle<Jeep>("jipu01");
  Transport* shop = MakeVehicle<Transport>("shangdian01");
  EXPECT_EQ(GameMgr::Instance()->transport.get(), shop);
  (void)first;
  shop->Leave();
  EXPECT_EQ(wins, 1);
}

TEST_F(TransportTest, ALevelOfferingAnUpgradeTheWeaponCanTakeEndsInTheArmoury) {
  struct Case {
    int weaponUpgrade;
    const char* limits;
    WeaponData owned;
    bool armoury;
  };
  const Case cases[] = {
      {1, "5_5_5", WeaponData(5, 5, 4), true},   // reload speed can still rise
      {1, "5_5_5", WeaponData(5, 5, 5), false},  // fully upgraded: the win
      {0, "5_5_5", WeaponData(1, 1, 1), false},  // the level offers none
      {1, "3", WeaponData(3, 0, 0), false},      // a short limit text counts missing limits as 0
  };
  for (const Case& c : cases) {
    SetLevel(c.weaponUpgrade);
    SetWeapon(c.limits, c.owned);
    wins = 0;
    // Without this the armoury opened by the first case would still be listed and be mistaken for
    // the second one's result.
    stage.main->PopAllForms();
    Transport* shop = MakeVehicle<Transport>("shangdian01");
    shop->Leave();
    const auto forms = stage.main->FormNames();
    const bool inArmoury = std::find(forms.begin(), forms.end(), Forms::WarehouseView) != forms.end();
    EXPECT_EQ(inArmoury, c.armoury) << c.limits;
    // The two endings exclude each other: when the armoury opens, no win is posted by Leave.
    EXPECT_EQ(wins, c.armoury ? 0 : 1) << c.limits;
    eng::Destroy(shop->gameObject());
  }
}

}  // namespace
}  // namespace qb
