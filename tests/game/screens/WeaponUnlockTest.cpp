/*
 * Drives the weapon-unlock bar through a win screen and checks how it fills, when it hides and
 * when it opens the offer on top. Win starts a level, writes the wanted progress into its table
 * row, pushes the screen and keeps a pointer to its bar, which Fill and the tests read. The fill
 * takes engine time, so tests let Seconds pass before checking it. The bar's show flag carries
 * over between fills: a full bar sets it, and a progress below 100 clears it.
 */
#include "LevelEndFixture.h"

#include "game/config/Tables.h"
#include "game/screens/armoury/WeaponUnlock.h"
#include "game/screens/level/WinView.h"

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

using qb::ScriptedPreset;

// The weapon-unlock bar as the win screen shows it after each level.
class WeaponUnlockTest : public test::LevelEndFixture {
 protected:
  WeaponUnlock* Win(int level, float progress) {
    Start(ScriptedPreset::Success, level);
    // Rows are indexed from 0 and levels from 1, so level 4 is row 3. The row is shared table
    // data, written before the push because the bar takes its progress from it.
    const_cast<Struct_Level*>(Struct_Level::Row(level - 1))->progress = progress;
    auto* view = dynamic_cast<WinView*>(stage.main->PushForm(Forms::WinView, true, {}));
    if (!view) return nullptr;
    bar = view->my_WeaponUnlock.get();
    engine.RunFrame();
    return bar;
  }
  float Fill() const { return bar->progress->fillAmount(); }

  WeaponUnlock* bar = nullptr;
};

TEST_F(WeaponUnlockTest, TheBarFillsToTheLevelsProgressInOneSecondAndNamesTheWeapon) {
  ASSERT_NE(Win(1, 25), nullptr);
  EXPECT_TRUE(bar->gameObject()->activeInHierarchy());
  const Struct_Level* row = Struct_Level::Row(0);
  EXPECT_EQ(bar->weaponName->text(), Struct_Weapons::Row(row->weapon_id)->weapon_name);
  EXPECT_LT(Fill(), 0.05f) << "starts empty";
  // Progress 25 ends at 25 / 100 = 0.25, so an even fill stands near 0.125 half way, inside the
  // 0.09 to 0.16 window.
  Seconds(0.5f);
  EXPECT_GT(Fill(), 0.09f);
  EXPECT_LT(Fill(), 0.16f);
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(Fill(), 0.25f);
  EXPECT_FALSE(bar->show);
  EXPECT_TRUE(stage.main->IsTopForm(Forms::WinView)) << "no offer below 100";
}

TEST_F(WeaponUnlockTest, NoProgressHidesTheBar) {
  ASSERT_NE(Win(1, 0), nullptr);
  EXPECT_FALSE(bar->gameObject()->activeInHierarchy());
}

TEST_F(WeaponUnlockTest, AFullBarAsksForTheOfferOnceAndTheWinScreenCarriesOn) {
  eng::LogCapture log;
  ASSERT_NE(Win(4, 100), nullptr);
  Seconds(1.2f);
  EXPECT_TRUE(bar->show);
  EXPECT_FLOAT_EQ(Fill(), 1.0f);
  EXPECT_TRUE(stage.main->IsTopForm(Forms::WeaponUnlockView));
  EXPECT_TRUE(stage.main->IsFormActive(Forms::WinView)) << "the offer opens over the win screen";
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 0);
  Seconds(WinView::kButtonDelay);
  ASSERT_TRUE(Tap(Forms::WeaponUnlockView, "Btn_Next"));
  EXPECT_TRUE(stage.main->IsTopForm(Forms::WinView));
  const int goldBefore = std::stoi(Gold());
  ASSERT_TRUE(Tap(Forms::WinView, "Btn_Back"));
  Seconds(2.5f);
  EXPECT_EQ(std::stoi(Gold()) - goldBefore, static_cast<int>(Struct_Level::Row(3)->gold));
}

TEST_F(WeaponUnlockTest, TheOfferOpensOverTheWinScreenOnlyTheFirstTime) {
  ASSERT_NE(Win(4, 100), nullptr);
  // Any template stands in for the offer screen that comes later.
  stage.main->m_RegisterForms[Forms::WeaponUnlockView] = "GUI_US/TipsView";
  Seconds(1.2f);
  EXPECT_TRUE(stage.main->IsTopForm(Forms::WeaponUnlockView));
  EXPECT_TRUE(stage.main->IsFormActive(Forms::WinView)) << "pushed without closing the win screen";
  stage.main->PopForm();
  // Fills the bar again with show still true from the first time, so no second offer is pushed.
  bar->ShowDetails();
  Seconds(1.2f);
  EXPECT_TRUE(stage.main->IsTopForm(Forms::WinView)) << "the offer was already shown";
  // A level below 100 clears the flag, so the next full bar asks again.
  const_cast<Struct_Level*>(Struct_Level::Row(3))->progress = 50;
  bar->ShowDetails();
  Seconds(1.2f);
  EXPECT_FALSE(bar->show);
  const_cast<Struct_Level*>(Struct_Level::Row(3))->progress = 100;
  bar->ShowDetails();
  Seconds(1.2f);
  EXPECT_TRUE(stage.main->IsTopForm(Forms::WeaponUnlockView));
}

}  // namespace
}  // namespace qb
