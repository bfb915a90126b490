/*
 * Proves that tests using the game fixture do not leak into each other, by dirtying shared
 * singletons and engine settings inside one test and then running TearDown and SetUp by hand. The
 * same set of checks runs before and after, so both states are held to one standard.
 */
#include "GameFixture.h"

#include "game/config/Tables.h"
#include "game/core/events/Notifications.h"

#include "engine/core/Layers.h"
#include "engine/render/RenderSettings.h"

namespace qb::test {
namespace {

// The fixture's promise: every test starts from the same state, whatever the
// test before it left behind.
TEST_F(GameFixture, EachTestStartsFromTheSameFreshState) {
  auto dirty = [&] {
    InputManager::Instance().RegisterInputEvent({this, "listener", [](const InputManager::EventArg&) {}});
    NotificationMgr::Instance().PostNotification(Notifications::GameWin);
    SetLanguage(Language::CN2);
    eng::LayerMask::SetLayerName(20, "Leftover");
    eng::RenderSettings::fog = true;
    PlayerData::Instance().my_GameData.NowLevel = 40;
    engine.RunSeconds(0.5);
  };
  // Read before anything is changed, so the test needs no fixed number for a new profile's level.
  const int freshLevel = PlayerData::Instance().my_GameData.NowLevel;
  auto expectFresh = [&] {
    EXPECT_EQ(InputManager::Instance().listenerCount(), 0);
    EXPECT_EQ(NotificationMgr::PostedCounts(), nlohmann::json::object());
    EXPECT_EQ(LocalizationMgr::Instance().language, Language::US);
    EXPECT_EQ(eng::LayerMask::NameToLayer("Leftover"), -1);
    EXPECT_EQ(eng::LayerMask::NameToLayer("GUI"), 12) << "the game's layer names are given";
    EXPECT_FALSE(eng::RenderSettings::fog);
    EXPECT_EQ(PlayerData::Instance().my_GameData.NowLevel, freshLevel) << "a new profile";
    EXPECT_GT(Struct_Level::Count(), 0u) << "the shipped tables are loaded";
    EXPECT_TRUE(std::filesystem::exists(dataFolder));
  };
  expectFresh();
  dirty();
  EXPECT_EQ(engine.frameCount(), 30) << "half a second of 1/60 s frames";
  // The test framework calls TearDown once more after the body, so the SetUp that follows also
  // gives that call a fixture to take down.
  TearDown();
  SetUp();
  expectFresh();
}

}  // namespace
}  // namespace qb::test
