/*
 * Checks the coin gift from opening to payout: the gold it offers, the advert that stands between
 * the tap and the payment, and the ways it closes. Open prepares the profile and pushes the
 * screen, then each test taps buttons by path and compares gold, tracked events and button state.
 * Gold is compared as a difference from a count taken after opening, so whatever the profile
 * starts with does not matter. The offer's arithmetic is also checked alone, without a screen.
 */
#include "LevelEndFixture.h"

#include "game/config/Tables.h"
#include "game/kits/ConverTool.h"
#include "game/screens/gift/GetCoinView.h"
#include "game/screens/home/UICurrency.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

namespace qb {
namespace {

using qb::ScriptedPreset;

// The coin gift over the home screen, on the shipped tables (level 1 pays
// 200 gold, level 3 280) and a profile whose base rooms earn what a test
// says.
class GetCoinViewTest : public test::LevelEndFixture {
 protected:
  GetCoinView* Open(ScriptedPreset preset, int level, const std::string& goldPerSecond) {
    Start(preset, level);
    stage.main->RegisterForm(Forms::GetCoinView, "GUI_US/GetCoinView");
    // Saved before the form is pushed, because the offer shown on opening already includes these
    // earnings.
    PlayerData::Instance().SaveSecondEarning(goldPerSecond);
    view = dynamic_cast<GetCoinView*>(stage.main->PushForm(Forms::GetCoinView, false, {}));
    engine.RunFrames(2);
    return view;
  }
  // The screen's own tracking events, without the bridge's advert reports.
  std::vector<std::string> Others() const {
    std::vector<std::string> out;
    // Searching backwards from position 0 can match only at the very start, so this keeps events
    // by prefix.
    for (const std::string& e : Tracked())
      if (e.rfind("other/", 0) == 0) out.push_back(e);
    return out;
  }
  static std::uint64_t Gold() { return std::stoull(PlayerData::Instance().GetPropCount(PropType::Gold)); }

  GetCoinView* view = nullptr;
};

// The offer is held twice: as the exact amount paid and as the shortened text on the label, so
// 2400 is paid while 2.4K is shown.
struct OfferCase {
  const char* name;
  int level;
  const char* goldPerSecond;
  std::uint64_t offer;
  const char* shown;
  friend void PrintTo(const OfferCase& c, std::ostream* os) { *os << c.name; }
};

class GetCoinViewOffer : public GetCoinViewTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(GetCoinViewOffer, PaysThreeMinutesOfEarningsAndThreeLevelsOfGoldOnceAfterTheAdvert) {
  const OfferCase& c = GetParam();
  ASSERT_NE(Open(ScriptedPreset::Success, c.level, c.goldPerSecond), nullptr);
  EXPECT_EQ(view->num, std::to_string(c.offer));
  EXPECT_EQ(view->coinText->text(), c.shown);
  EXPECT_EQ(Others(), (std::vector<std::string>{"other/30", "other/31"}));
  const std::uint64_t before = Gold();

  ASSERT_TRUE(Tap(Forms::GetCoinView, "Panel/Btn_Get"));
  EXPECT_EQ(Gold() - before, c.offer);
  // Read from the saved profile, not the live one, so a payment that was never written out fails
  // here.
  EXPECT_EQ(std::stoull(Saved().PropCountMap.at(PropType::Gold).at(0)), before + c.offer) << "saved";
  EXPECT_EQ(Others(), (std::vector<std::string>{"other/30", "other/31", "other/32", "other/33", "other/34"}));
  EXPECT_FALSE(view->getBtn->interactable);
  EXPECT_FALSE(Tap(Forms::GetCoinView, "Panel/Btn_Get")) << "once per opening";
  EXPECT_EQ(view->currency->gold->text(), ConverTool::ToK(std::to_string(before + c.offer)));

  // The extra 0.2 s puts the check past the closing delay. The gold is then compared again, so
  // closing must not pay a second time.
  Seconds(GetCoinView::kCloseDelay + 0.2f);
  EXPECT_TRUE(view->IsClose()) << "closes by itself";
  EXPECT_EQ(Gold() - before, c.offer);
}

// Level 3 with 7 gold a second gives 7 * 180 + 280 * 3 = 1260 + 840 = 2100.
INSTANTIATE_TEST_SUITE_P(Cases, GetCoinViewOffer,
                         ::testing::Values(OfferCase{"NoBaseEarnings", 1, "0", 600, "600"},
                                           OfferCase{"WithBaseEarnings", 1, "10", 2400, "2.4K"},
                                           OfferCase{"LaterLevel", 3, "7", 2100, "2.1K"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GetCoinOffer, IsEarningsTimes180PlusLevelGoldTimesThreeAndNeverWrapsRound) {
  EXPECT_EQ(GetCoinView::Offer(0, 50), 150u);
  EXPECT_EQ(GetCoinView::Offer(1, 0), 180u);
  constexpr std::uint64_t kMost = std::numeric_limits<std::uint64_t>::max();
  // Here the earnings product alone passes the 64-bit limit. In the next call both products still
  // fit and only their sum overflows, so each step has to stop at the maximum.
  EXPECT_EQ(GetCoinView::Offer(kMost / 100, 50), kMost);
  EXPECT_EQ(GetCoinView::Offer(kMost / 180, kMost / 3), kMost);
}

TEST_F(GetCoinViewTest, AFailedAdvertPaysNothingAndTheOfferStays) {
  ASSERT_NE(Open(ScriptedPreset::Fail, 1, "0"), nullptr);
  const std::uint64_t before = Gold();
  ASSERT_TRUE(Tap(Forms::GetCoinView, "Panel/Btn_Get"));
  EXPECT_EQ(Gold(), before);
  // Event 34 is missing compared with the paid case: it is sent only when the advert succeeds.
  EXPECT_EQ(Others(), (std::vector<std::string>{"other/30", "other/31", "other/32", "other/33"}));
  EXPECT_TRUE(view->getBtn->interactable);
  // Waits as long as the paid case does, so a closing wrongly started by the failed advert would
  // show.
  Seconds(GetCoinView::kCloseDelay + 0.2f);
  EXPECT_FALSE(view->IsClose());
}

TEST_F(GetCoinViewTest, TheCloseButtonClosesAtOnceWithoutPayingAndTheNextOpeningOffersAgain) {
  ASSERT_NE(Open(ScriptedPreset::Success, 1, "0"), nullptr);
  const std::uint64_t before = Gold();
  ASSERT_TRUE(Tap(Forms::GetCoinView, "Panel/Btn_Close"));
  EXPECT_TRUE(view->IsClose());
  EXPECT_EQ(Gold(), before);

  stage.main->PushForm(Forms::GetCoinView, false, {});
  engine.RunFrames(2);
  ASSERT_TRUE(Tap(Forms::GetCoinView, "Panel/Btn_Get"));
  EXPECT_EQ(Gold() - before, 600u);
}

TEST_F(GetCoinViewTest, TheHomeScreensGiftBoxOpensTheCoinGiftOverIt) {
  Start(ScriptedPreset::Success, 1);
  stage.main->RegisterForm(Forms::GetCoinView, "GUI_US/GetCoinView");
  stage.main->PushForm(Forms::HomeView, true, {});
  engine.RunFrames(2);
  ASSERT_TRUE(Tap(Forms::HomeView, "CoinGift"));
  EXPECT_TRUE(stage.main->IsTopForm(Forms::GetCoinView));
  EXPECT_TRUE(stage.main->IsFormActive(Forms::HomeView)) << "opened without closing home";
}

}  // namespace
}  // namespace qb
