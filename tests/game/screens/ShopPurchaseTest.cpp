#include "tests/game/screens/ShopTestSupport.h"

#include "game/bridge/VelkPlugin_Vostrel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace qb {
namespace {

constexpr const char* kPack700 = "Panel/DiamondList/Content/Diamond700/BuyBtn";
constexpr const char* kProduct700 = "com.vostrel.quellbrook.iap.700";

int Tips(const test::ShopOutcome& out, const char* text) {
  return static_cast<int>(std::count(out.tips.begin(), out.tips.end(), std::string(text)));
}

// A diamond pack bought through the store with the scripted host answering
// as each preset does: only a successful answer pays, exactly the pack's
// diamonds, saved; a failed or cancelled one pays nothing and says so.
TEST(ShopPurchase, ADiamondPackPaysOnlyWhenTheStoreSellsIt) {
  struct Case {
    const char* host;
    int diamondsAdded;
    const char* tip;
  };
  const Case cases[] = {
      {"success", 700, VelkPlugin_Vostrel::kPurchaseSuccessTip},
      {"fail", 0, VelkPlugin_Vostrel::kPurchaseFailedTip},
      {"cancel", 0, VelkPlugin_Vostrel::kPurchaseFailedTip},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.host);
    test::ShopSession s;
    s.host = c.host;
    s.diamonds = "50";
    s.taps = {"Panel/Tabs/TabDiamond", kPack700};
    const test::ShopOutcome out = test::RunShop(s, std::string("pack-") + c.host);
    ASSERT_TRUE(out.shopOpened);
    ASSERT_EQ(out.stuckAt, "");
    EXPECT_EQ(out.payArguments, std::vector<std::string>{kProduct700});
    EXPECT_EQ(std::stoi(out.diamonds) - std::stoi(out.diamondsAtOpen), c.diamondsAdded);
    EXPECT_EQ(out.savedDiamonds, std::to_string(50 + c.diamondsAdded));
    EXPECT_EQ(Tips(out, c.tip), 1);
    EXPECT_EQ(out.summary["shop"]["purchases"], c.diamondsAdded > 0 ? 1 : 0);
    EXPECT_EQ(test::UnexpectedErrors(out), std::vector<std::string>{});
  }
}

// The host's answers arriving twice, late, or for a purchase nobody asked
// for: each purchase is paid once and never lost.
TEST(ShopPurchase, AnswersTwiceOrLateArePaidOnceAndUnaskedOnesNever) {
  struct Case {
    const char* name;
    std::vector<std::string> taps;
    // Extra answers to each pay request, after so many frames (value "" is
    // a success for the product asked).
    std::vector<int> extraAnswersAfter;
    bool forgetPresetAnswer;
    int framesAfter;
    int diamondsAdded;
    int payRequests;
  };
  const std::vector<std::string> buyTwice = {"Panel/Tabs/TabDiamond", kPack700, kPack700};
  const Case cases[] = {
      {"answered twice", {"Panel/Tabs/TabDiamond", kPack700}, {3}, false, 60, 700, 1},
      {"answered late, after four seconds", {"Panel/Tabs/TabDiamond", kPack700}, {240}, true, 300, 700, 1},
      {"never answered", {"Panel/Tabs/TabDiamond", kPack700}, {}, true, 120, 0, 1},
      {"bought, answered, bought again", buyTwice, {}, false, 60, 1400, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::ShopSession s;
    s.taps = c.taps;
    s.framesAfter = c.framesAfter;
    s.setUpHost = [&c](eng::ScriptedHost& host, const std::string& bridge) {
      if (c.forgetPresetAnswer) host.Forget("AndroidCall_DoPay");
      for (int after : c.extraAnswersAfter)
        host.OnCall("AndroidCall_DoPay", {bridge, "VelkCall_PayCallback",
                                          [](const std::string& product) { return "0&_&" + product; }, after});
    };
    const test::ShopOutcome out = test::RunShop(s, "answers");
    ASSERT_TRUE(out.shopOpened);
    ASSERT_EQ(out.stuckAt, "");
    EXPECT_EQ(out.payRequests, c.payRequests);
    EXPECT_EQ(std::stoi(out.diamonds) - std::stoi(out.diamondsAtOpen), c.diamondsAdded);
    EXPECT_EQ(out.savedDiamonds, std::to_string(c.diamondsAdded));
  }
}

// While the store has not answered, a second tap on a pack asks for nothing
// more: the bridge holds one answer handler, and a second request would take
// the first one's answer away.
TEST(ShopPurchase, ASecondPackWaitsUntilTheFirstIsAnswered) {
  test::ShopSession s;
  s.taps = {"Panel/Tabs/TabDiamond", kPack700, "Panel/DiamondList/Content/Diamond300/BuyBtn"};
  s.setUpHost = [](eng::ScriptedHost& host, const std::string& bridge) {
    host.Forget("AndroidCall_DoPay");
    host.OnCall("AndroidCall_DoPay",
                {bridge, "VelkCall_PayCallback", [](const std::string& product) { return "0&_&" + product; }, 200});
  };
  s.framesAfter = 260;
  const test::ShopOutcome out = test::RunShop(s, "second-pack");
  ASSERT_TRUE(out.shopOpened);
  EXPECT_EQ(out.payArguments, std::vector<std::string>{kProduct700});
  EXPECT_EQ(std::stoi(out.diamonds) - std::stoi(out.diamondsAtOpen), 700);
}

}  // namespace
}  // namespace qb
