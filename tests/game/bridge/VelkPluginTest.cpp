/*
 * Checks the bridge between the game and its host: the parameter text that is split and joined,
 * and what the game sees when it asks for a payment, an advert or a device value. PlainBridgeTest
 * runs the base plugin with no host, while BridgeTest drives a plugin against a scripted host that
 * records calls and gives prepared answers. Results collects what the purchase and advert
 * callbacks receive, and HookLog keeps the hooks in firing order, so a test acts on the plugin and
 * then compares both. A throwing host and an absent one show that a failed call still settles its
 * request.
 */
#include "BridgeFixture.h"

#include "game/bridge/VelkPlugin.h"
#include "game/bridge/VelkPluginParamKey.h"

#include <stdexcept>

namespace qb::test {
namespace {

using eng::LogCapture;
using eng::LogLevel;

// The separator is the three characters &_& and the scan resumes after each match. In "a&&_&_&b"
// the match covers the second to fourth characters after the a's own &, so the leftover "_&b"
// stays whole and no second split is found. Empty text still gives one empty value, never an empty
// list.
TEST(VelkPluginParams, ParseSplitsAtEverySeparatorKeepingEmptyEntries) {
  struct Case {
    std::string text;
    std::vector<std::string> values;
  };
  const Case cases[] = {
      {"0&_&", {"0", ""}},
      {"0&_&com.vostrel.quellbrook.iap.300", {"0", "com.vostrel.quellbrook.iap.300"}},
      {"", {""}},
      {"&_&&_&", {"", "", ""}},
      {"a&_b&_&c", {"a&_b", "c"}},
      {"a&&_&_&b", {"a&", "_&b"}},
  };
  for (const Case& c : cases) EXPECT_EQ(VelkPlugin::ParseParams(c.text), c.values) << c.text;
}

// The dictionary holds the price first, yet the text starts with the product id, because the key
// list decides both which values are written and their order. The host reads values by position,
// so this order is part of the contract. A null dictionary gives empty text instead of a crash.
TEST(VelkPluginParams, FormatFollowsTheKeyOrderNotTheDictionaryOrder) {
  const ParamDic dic{{VelkPluginParamKey::PRICE, "0.99"}, {VelkPluginParamKey::PRODUCT_ID, "iap.300"}};
  EXPECT_EQ(VelkPlugin::FormatParams(&dic, {"productId", "price"}), "iap.300&_&0.99");
  EXPECT_EQ(VelkPlugin::FormatParams(&dic, {"price"}), "0.99");
  EXPECT_EQ(VelkPlugin::FormatParams(nullptr, {"price"}), "");
}

// One missing key voids the whole text: "iap.300" was found but is not returned, since a shorter
// list would shift the later values to wrong positions.
TEST(VelkPluginParams, FormatWithAMissingKeyLogsItAndGivesNothing) {
  LogCapture log;
  const ParamDic dic{{"productId", "iap.300"}};
  EXPECT_EQ(VelkPlugin::FormatParams(&dic, {"productId", "roleId"}), "");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "VelkPlugin format params key not found : roleId"));
}

// Setting a key that exists changes its value in place, so "type" stays ahead of "behaviour" and
// is not moved to the end or listed twice.
TEST(ParamDicTest, KeepsFirstInsertionOrderAndReplacesValues) {
  ParamDic dic{{"type", "11"}, {"behaviour", "other"}};
  dic.Set("type", "12");
  std::vector<std::string> keys;
  for (const auto& [k, v] : dic) keys.push_back(k + "=" + v);
  EXPECT_EQ(keys, (std::vector<std::string>{"type=12", "behaviour=other"}));
}

// The plain bridge with no native side: the game still runs, everything
// granted at once.
class PlainBridgeTest : public ::testing::Test {
 protected:
  // The component types have to be registered before the plugin is added, and the hook log needs
  // the finished plugin to connect to.
  PlainBridgeTest() {
    RegisterBridgeComponents();
    plugin = eng::GameObject::Create("AppRoot")->AddComponent<VelkPlugin>();
    hookLog.Connect(plugin->hooks);
  }
  // Declared first, so the engine exists before the constructor body creates an object and is
  // destroyed after the other members.
  eng::Engine engine;
  VelkPlugin* plugin = nullptr;
  HookLog hookLog;
  Results results;
};

TEST_F(PlainBridgeTest, WithNoHostPurchasesAndAdvertsSucceedBeforeTheCallReturns) {
  LogCapture log;
  plugin->DoPay("com.vostrel.quellbrook.iap.700", results.Purchase());
  // Stops the test here if the callback has not run yet, since the next line indexes the first
  // entry.
  ASSERT_EQ(results.purchases.size(), 1u);
  EXPECT_EQ(results.purchases[0], std::make_pair(IAPResult::SUCCESS, std::string("com.vostrel.quellbrook.iap.700")));
  plugin->DoShowRewardAd({}, results.Advert());
  EXPECT_EQ(results.adverts, std::vector<RewardAdsResult>{RewardAdsResult::SUCCESS});
  plugin->DoInit();
  EXPECT_EQ(hookLog.entries, std::vector<std::string>{"startGame"});
  EXPECT_EQ(log.CountAt(LogLevel::Error), 0) << "nothing asked of a host";
}

TEST_F(PlainBridgeTest, DefaultGettersAndDoNothingOperations) {
  EXPECT_EQ(plugin->GetPublisherGameId(), "1");
  EXPECT_EQ(plugin->GetPublisherUserName(), "DefaultName");
  EXPECT_EQ(plugin->GetChannelId2(), "1");
  EXPECT_EQ(plugin->GetUserId(), "");
  EXPECT_EQ(plugin->GetRateUsUrl(), "");
  // Both callbacks are optional; these calls pass simply by returning.
  plugin->DoPay("x", nullptr);
  plugin->DoShowRewardAd({}, nullptr);
}

// Each operation reaches the host method of its name with its argument.
TEST_F(BridgeTest, OperationsCallTheirHostMethods) {
  struct Case {
    const char* name;
    std::function<void()> run;
    std::string method;
    std::string arg;
  };
  const Case cases[] = {
      {"init", [&] { plugin->DoInit(); }, "AndroidCall_DoInit", ""},
      {"vibrate",
       [&] {
         // The requested length does not reach the host: 999 here and 1 in the next case both
         // arrive as 150.
         plugin->DoVibrate({{"length", "999"}});
       },
       "AndroidCall_DoVibrate", "150"},
      {"base vibrate",
       [&] {
         // The qualified name bypasses virtual dispatch, so this runs the base implementation even
         // though the object is of a derived type.
         plugin->VelkPlugin::DoVibrate({{"length", "1"}});
       },
       "AndroidCall_DoVibrate", "150"},
      {"banner", [&] { plugin->DoShowBannerAd(); }, "AndroidCall_DoShowBannerAd", ""},
      {"hide banner", [&] { plugin->DoHideBannerAd(); }, "AndroidCall_DoHideBannerAd", ""},
      {"interstitial", [&] { plugin->DoShowInterstitialAd(); }, "AndroidCall_DoShowInterstitialAd", ""},
      {"reward", [&] { plugin->DoShowRewardAd({}, nullptr); }, "AndroidCall_DoShowRewardAd", ""},
      {"pay", [&] { plugin->DoPay("com.vostrel.quellbrook.iap.1200", nullptr); }, "AndroidCall_DoPay",
       "com.vostrel.quellbrook.iap.1200"},
      {"kill", [&] { plugin->DoKillApp(); }, "AndroidCall_DoKillApp", ""},
      {"restart", [&] { plugin->DoReStartApp(); }, "AndroidCall_DoReStartApp", ""},
  };
  for (const Case& c : cases) {
    // With the record emptied for each case, a size of one proves that the operation made exactly
    // one host call, not merely that the expected one is among several.
    host->ClearCalls();
    c.run();
    ASSERT_EQ(host->calls().size(), 1u) << c.name;
    EXPECT_EQ(host->calls()[0].method, c.method) << c.name;
    EXPECT_EQ(host->calls()[0].arg, c.arg) << c.name;
    EXPECT_FALSE(host->calls()[0].returnsString) << c.name;
  }
}

// The battery query goes to a host method without "Do" in its name, unlike the other two, so its
// answer must be scripted under that exact name.
TEST_F(BridgeTest, DeviceQueriesReturnTheHostsAnswer) {
  host->Answer("AndroidCall_GetBatteryLevel", "87");
  host->Answer("AndroidCall_DoGetAppVersion", "1.4.2");
  host->Answer("AndroidCall_DoGetServerIp", "10.0.0.2");
  EXPECT_EQ(plugin->DoGetBatteryLevel(), "87");
  EXPECT_EQ(plugin->DoGetAppVersion(), "1.4.2");
  EXPECT_EQ(plugin->DoGetServerIp(), "10.0.0.2");
  ASSERT_NE(host->LastCall("AndroidCall_GetBatteryLevel"), nullptr);
  EXPECT_TRUE(host->LastCall("AndroidCall_GetBatteryLevel")->returnsString);
}

TEST_F(BridgeTest, InitStartsTheGameBeforeTellingTheHost) {
  // The reply's function holds the check, so it looks at the hook log while the host is handling
  // the call. By then startGame must be there already; the count below shows that the host was
  // reached at all.
  host->OnCall("AndroidCall_DoInit", eng::ScriptedHost::Reply{kRoot, "VelkCall_InitCallback",
                                                              [&](const std::string&) {
                                                                EXPECT_EQ(hookLog.entries,
                                                                          std::vector<std::string>{"startGame"});
                                                                return std::string();
                                                              },
                                                              1});
  plugin->DoInit();
  EXPECT_EQ(host->CallCount("AndroidCall_DoInit"), 1);
}

// A host whose every call fails, as a missing activity would.
class BrokenHost final : public eng::HostBridge {
 public:
  // The exception text ends up at the tail of the plugin's error line, after the method name.
  void Call(const std::string&, const std::string&) override { throw std::runtime_error("activity gone"); }
  std::string CallString(const std::string&, const std::string&) override { throw std::runtime_error("activity gone"); }
};

TEST_F(BridgeTest, AFailingHostCallIsLoggedAndAnsweredAsAFailure) {
  BrokenHost broken;
  plugin->SetHost(&broken);
  LogCapture log;

  // The wait opens before the host is called, so the failure has to close it again. The callback
  // gets the same FAIL and "1" as when a host refuses a purchase, and is then released.
  plugin->DoPay("com.vostrel.quellbrook.iap.300", results.Purchase());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "VelkPlugin AndroidCall failed! AndroidCall_DoPay : activity gone"));
  ASSERT_EQ(results.purchases.size(), 1u);
  EXPECT_EQ(results.purchases[0], std::make_pair(IAPResult::FAIL, std::string("1")));
  EXPECT_EQ(hookLog.entries,
            (std::vector<std::string>{"openWait", "closeWait", "tip:Purchase failed! Please try again later!"}));
  EXPECT_FALSE(plugin->iapCallback());

  hookLog.entries.clear();
  plugin->DoShowRewardAd({}, results.Advert());
  EXPECT_EQ(results.adverts, std::vector<RewardAdsResult>{RewardAdsResult::FAIL});
  EXPECT_EQ(hookLog.LastAudio(), "resume");
  EXPECT_FALSE(plugin->rewardAdsResultCallback());

  hookLog.entries.clear();
  // An interstitial has no callback to settle, but the audio paused for it must come back.
  plugin->DoShowInterstitialAd();
  EXPECT_EQ(hookLog.entries, (std::vector<std::string>{"pause", "resume"}));

  // A failed query answers with empty text. The two operations after it return nothing, so they
  // only have to keep the exception from escaping.
  EXPECT_EQ(plugin->DoGetBatteryLevel(), "");
  plugin->DoVibrate();
  plugin->DoInit();
  EXPECT_TRUE(
      log.Contains(LogLevel::Error, "VelkPlugin AndroidCall failed! AndroidCall_GetBatteryLevel : activity gone"));
}

// Unlike the base plugin, which grants the advert at once, this type needs a host; without one the
// advert fails before the call returns.
TEST(VelkPluginNoHost, CallsWithoutAHostAreLoggedFailures) {
  eng::Engine engine;
  RegisterBridgeComponents();
  auto* plugin = eng::GameObject::Create("AppRoot")->AddComponent<VelkPlugin_Vostrel>();
  Results results;
  LogCapture log;
  plugin->DoShowRewardAd({}, results.Advert());
  EXPECT_EQ(results.adverts, std::vector<RewardAdsResult>{RewardAdsResult::FAIL});
  EXPECT_TRUE(log.Contains(LogLevel::Error, "VelkPlugin AndroidCall failed! AndroidCall_DoShowRewardAd : no host"));
}

}  // namespace
}  // namespace qb::test
