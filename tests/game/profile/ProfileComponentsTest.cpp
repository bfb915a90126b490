/*
 * Checks that the profile's components can be found by name after registration, and that the
 * profile's summary section reports the player's state without changing it.
 */
#include "ProfileTestSupport.h"

#include "engine/core/Summary.h"
#include "engine/core/TypeRegistry.h"
#include "game/profile/ProfileComponents.h"

namespace qb {
namespace {

using test::ProfileTest;

TEST_F(ProfileTest, BootSceneCanNameTheProfileComponents) {
  RegisterProfileComponents();
  const eng::ComponentType* earn = eng::TypeRegistry::Get().Find("EarnMgr");
  ASSERT_NE(earn, nullptr);
  EXPECT_TRUE(earn->hasUpdate);
}

TEST_F(ProfileTest, SummaryShowsLevelAndCurrenciesWithoutTouchingTheProfile) {
  RegisterProfileSummary();
  player().Init(PlayerData::kSaveFile);
  player().my_GameData.NowLevel = 3;
  // Too large for a double to hold exactly, so the summary has to pass the count on as text.
  player().SetPropCount(PropType::Gold, "9000000000000000001", 0);
  player().SetWeaponData(4, WeaponData(1, 1, 1));
  // Added after weapon 4, yet the summary must list the ids in rising order.
  player().SetWeaponData(2, WeaponData(1, 1, 1));
  player().my_GameData.NowWeaponId = 4;
  nlohmann::json summary = eng::Summary::Build();
  // The section is registered globally, so it is removed before the checks and does not carry over
  // into other tests.
  eng::Summary::Remove("profile");
  EXPECT_EQ(summary["profile"], (nlohmann::json{{"NowLevel", 3},
                                                {"gold", "9000000000000000001"},
                                                {"diamond", "0"},
                                                {"weapons", {2, 4}},
                                                {"NowSkinId", 0},
                                                {"NowWeaponId", 4}}));
  EXPECT_FALSE(player().my_GameData.PropCountMap.contains(PropType::Diamond));
}

}  // namespace
}  // namespace qb
