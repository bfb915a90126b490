/*
 * Plays the host's part against the publisher plugin: a test makes a request, sends back callback
 * messages with codes, and compares results, hooks and tracking events. PublisherAdvertTest swaps
 * the fixture's plugin for one that records tracking, and follows reward adverts from request
 * through reward to close. The BridgeTest cases cover purchase and login answers and messages that
 * must have no effect. The pending callback is the shared state throughout: a request stores it, a
 * settling answer takes it away, and answers that find none must not produce a result.
 */
#include "BridgeFixture.h"

namespace qb::test {
namespace {

using eng::LogCapture;
using eng::LogLevel;
// Short names keep the table of code sequences below readable.
constexpr RewardAdsResult SUCCESS = RewardAdsResult::SUCCESS;
constexpr RewardAdsResult FAIL = RewardAdsResult::FAIL;

// Records the tracking events instead of sending them.
class TrackRecordingPlugin : public VelkPlugin_Vostrel {
 public:
  std::vector<ParamDic> tracked;
  // The event is kept and not passed on to the base class, so nothing else happens for it.
  void DoTrackEvents(const ParamDic& paramDic) override { tracked.push_back(paramDic); }
};

class PublisherAdvertTest : public BridgeTest {
 protected:
  // The recording type is registered with its base before it can be added as a component. The old
  // plugin is destroyed and the recorder goes on the same root object, so it alone takes the
  // messages. The hook log has to be connected again because hooks belong to one plugin instance.
  PublisherAdvertTest() {
    eng::TypeRegistry::Get().Register<TrackRecordingPlugin>("TrackRecordingPlugin").Base<VelkPlugin_Vostrel>();
    eng::Destroy(plugin);
    recorder = root->AddComponent<TrackRecordingPlugin>();
    plugin = recorder;
    hookLog.Connect(plugin->hooks);
  }
  // Turns an event into text such as "video/1". Both keys are dereferenced without a check, so an
  // event recorded here must carry "behaviour" and "type".
  std::vector<std::string> TrackedTypes() const {
    std::vector<std::string> types;
    for (const ParamDic& e : recorder->tracked) types.push_back(*e.Find("behaviour") + "/" + *e.Find("type"));
    return types;
  }
  TrackRecordingPlugin* recorder = nullptr;
};

// The event "video/1" belongs to the request itself; "video/2" follows only once a reward is
// confirmed, as the sequences below show.
TEST_F(PublisherAdvertTest, RequestPausesAudioTracksAndAsksTheHost) {
  LogCapture log;
  plugin->DoShowRewardAd({}, results.Advert());
  EXPECT_TRUE(log.Contains(LogLevel::Info, "--->Ads DoShowRewardAd"));
  EXPECT_EQ(hookLog.entries, std::vector<std::string>{"pause"});
  EXPECT_EQ(TrackedTypes(), std::vector<std::string>{"video/1"});
  EXPECT_EQ(host->CallCount("AndroidCall_DoShowRewardAd"), 1);
  EXPECT_TRUE(results.adverts.empty()) << "the result waits for the host";
}

// One result per advert, decided when it closes or fails.
TEST_F(PublisherAdvertTest, HostCodeSequencesGiveOneResult) {
  struct Case {
    std::vector<std::string> codes;
    // Empty when the codes leave the advert pending.
    std::vector<RewardAdsResult> results;
    std::vector<std::string> tracked;  // after the request's "video/1"
  };
  // Code 0 only marks the reward; code 2 closes the advert and decides by that mark, and code 1
  // fails it even after a 0. In "2", "0", "2" the first code settles the request as FAIL, so the
  // rest finds nothing pending. Codes 3 and 4 leave the result open. Only the first value of a
  // message counts, and it is compared as text: "02" and " 2" match no code.
  const Case cases[] = {
      {{"0", "2"}, {SUCCESS}, {"video/2"}},
      {{"2"}, {FAIL}, {}},
      {{"1"}, {FAIL}, {}},
      {{"0", "1"}, {FAIL}, {}},
      {{"0", "2", "2"}, {SUCCESS}, {"video/2"}},
      {{"2", "0", "2"}, {FAIL}, {}},
      {{"3", "4", "0", "2"}, {SUCCESS}, {"video/2"}},
      {{"0&_&extra", "2&_&"}, {SUCCESS}, {"video/2"}},
      {{"0"}, {}, {}},
      {{"", "5", "02", " 2"}, {}, {}},
  };
  for (const Case& c : cases) {
    std::string name;
    for (const auto& code : c.codes) name += "[" + code + "]";
    Results got;
    recorder->tracked.clear();
    hookLog.entries.clear();
    plugin->DoShowRewardAd({}, got.Advert());
    for (const auto& code : c.codes) HostSends("VelkCall_RewardAdCallback", code);
    EXPECT_EQ(got.adverts, c.results) << name;
    std::vector<std::string> tracked = c.tracked;
    tracked.insert(tracked.begin(), "video/1");
    EXPECT_EQ(TrackedTypes(), tracked) << name;
    // The callback must still be stored exactly when no result was given.
    EXPECT_EQ(static_cast<bool>(plugin->rewardAdsResultCallback()), c.results.empty()) << name;
    if (!c.results.empty()) {
      EXPECT_EQ(hookLog.LastAudio(), "resume") << name;
      // The mark is dropped on settling, so that one reward cannot pay for two adverts.
      EXPECT_FALSE(plugin->IsRewardSuccess) << name;
    }
    // Leave nothing pending for the next case.
    plugin->set_rewardAdsResultCallback(nullptr);
  }
}

// Codes 3 and 4 resume the audio whether or not a reward advert is pending, while 0, 1 and 2 do
// nothing without one. The stray 0 in particular must not set the reward mark.
TEST_F(PublisherAdvertTest, EndCodeWithoutAPendingAdvertOnlyResumesAudio) {
  for (const char* code : {"3", "4"}) {
    hookLog.entries.clear();
    HostSends("VelkCall_RewardAdCallback", code);
    EXPECT_EQ(hookLog.entries, std::vector<std::string>{"resume"}) << code;
  }
  hookLog.entries.clear();
  for (const char* code : {"0", "1", "2"}) HostSends("VelkCall_RewardAdCallback", code);
  EXPECT_TRUE(hookLog.entries.empty());
  EXPECT_FALSE(plugin->IsRewardSuccess) << "a stray reward does not carry over to the next advert";
  EXPECT_TRUE(recorder->tracked.empty());
}

TEST_F(PublisherAdvertTest, InterstitialPausesUntilTheHostEndsIt) {
  LogCapture log;
  plugin->DoShowInterstitialAd();
  EXPECT_TRUE(log.Contains(LogLevel::Info, "--->Ads DoShowInterstitialAd"));
  EXPECT_EQ(hookLog.entries, std::vector<std::string>{"pause"});
  // An interstitial has no message of its own for its end: the host reports it through the reward
  // advert callback with code 3.
  HostSends("VelkCall_RewardAdCallback", "3");
  EXPECT_EQ(hookLog.entries, (std::vector<std::string>{"pause", "resume"}));
}

// The first callback is dropped without ever being told. Its reward goes too: the 0 was sent for
// the first advert, so the 2 that closes the second one gives FAIL.
TEST_F(PublisherAdvertTest, ANewRequestReplacesTheOldAndStartsWithoutAReward) {
  Results first;
  plugin->DoShowRewardAd({}, first.Advert());
  HostSends("VelkCall_RewardAdCallback", "0");
  plugin->DoShowRewardAd({}, results.Advert());
  HostSends("VelkCall_RewardAdCallback", "2");
  EXPECT_TRUE(first.adverts.empty());
  EXPECT_EQ(results.adverts, std::vector<RewardAdsResult>{FAIL});
}

// The stored callback has to be cleared before it is run. Were it cleared afterwards, the advert
// started inside it would lose its callback at once. The second advert gets no 0 and so fails,
// which shows that the first reward was used up.
TEST_F(PublisherAdvertTest, ACallbackMayStartTheNextAdvert) {
  Results second;
  plugin->DoShowRewardAd({}, [&](RewardAdsResult r) {
    results.adverts.push_back(r);
    plugin->DoShowRewardAd({}, second.Advert());
  });
  HostSends("VelkCall_RewardAdCallback", "0");
  HostSends("VelkCall_RewardAdCallback", "2");
  ASSERT_EQ(results.adverts, std::vector<RewardAdsResult>{SUCCESS});
  EXPECT_TRUE(plugin->rewardAdsResultCallback()) << "the second advert is still pending";
  HostSends("VelkCall_RewardAdCallback", "2");
  EXPECT_EQ(second.adverts, std::vector<RewardAdsResult>{FAIL});
  EXPECT_EQ(results.adverts.size(), 1u);
}

TEST_F(BridgeTest, PurchaseOpensTheWaitAndSendsTheProductId) {
  plugin->DoPay("com.vostrel.quellbrook.iap.300", results.Purchase());
  EXPECT_EQ(hookLog.entries, std::vector<std::string>{"openWait"});
  ASSERT_NE(host->LastCall("AndroidCall_DoPay"), nullptr);
  EXPECT_EQ(host->LastCall("AndroidCall_DoPay")->arg, "com.vostrel.quellbrook.iap.300");
  EXPECT_TRUE(results.purchases.empty());
}

TEST_F(BridgeTest, PurchaseAnswers) {
  struct Case {
    std::string answer;
    IAPResult result;
    std::string productId;
    std::string tip;
  };
  // Only "0" is a success, and then the callback gets the product id from the answer. Otherwise it
  // gets "1" in its place, whatever id the host sent. "&_&&_&" splits into three empty values, so
  // its code is empty and counts as a failure; "0&_&" has two values and succeeds with an empty
  // id.
  const Case cases[] = {
      {"0&_&com.vostrel.quellbrook.iap.700", IAPResult::SUCCESS, "com.vostrel.quellbrook.iap.700", "Purchase success!"},
      {"1&_&com.vostrel.quellbrook.iap.700", IAPResult::FAIL, "1", "Purchase failed! Please try again later!"},
      {"7&_&com.vostrel.quellbrook.iap.700", IAPResult::FAIL, "1", "Purchase failed! Please try again later!"},
      {"&_&&_&", IAPResult::FAIL, "1", "Purchase failed! Please try again later!"},
      {"0&_&", IAPResult::SUCCESS, "", "Purchase success!"},
  };
  for (const Case& c : cases) {
    Results got;
    hookLog.entries.clear();
    plugin->DoPay("com.vostrel.quellbrook.iap.700", got.Purchase());
    HostSends("VelkCall_PayCallback", c.answer);
    ASSERT_EQ(got.purchases.size(), 1u) << c.answer;
    EXPECT_EQ(got.purchases[0], std::make_pair(c.result, c.productId)) << c.answer;
    EXPECT_EQ(hookLog.entries, (std::vector<std::string>{"openWait", "closeWait", "tip:" + c.tip})) << c.answer;
    EXPECT_FALSE(plugin->iapCallback()) << c.answer;
  }
}

// A lone "0" splits into one value, which is too few to name a product. The wait is closed before
// the values are counted, so the player is not left behind it, but the callback stays stored for a
// later answer.
TEST_F(BridgeTest, PurchaseAnswerWithTooFewValuesLeavesThePurchasePending) {
  plugin->DoPay("com.vostrel.quellbrook.iap.300", results.Purchase());
  LogCapture log;
  HostSends("VelkCall_PayCallback", "0");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "VelkCall_PayCallback params < 3"));
  EXPECT_TRUE(results.purchases.empty());
  EXPECT_TRUE(plugin->iapCallback());
  EXPECT_EQ(hookLog.entries, (std::vector<std::string>{"openWait", "closeWait"})) << "no tip";

  HostSends("VelkCall_PayCallback", "0&_&com.vostrel.quellbrook.iap.300");
  ASSERT_EQ(results.purchases.size(), 1u) << "a later full answer still settles it";
  EXPECT_EQ(results.purchases[0].first, IAPResult::SUCCESS);
}

// The wait and the tip do not depend on a stored callback, so an answer nobody asked for is still
// shown.
TEST_F(BridgeTest, AnswerWithNoPendingPurchaseOnlyShowsTheTip) {
  HostSends("VelkCall_PayCallback", "0&_&com.vostrel.quellbrook.iap.300");
  EXPECT_EQ(hookLog.entries, (std::vector<std::string>{"closeWait", "tip:Purchase success!"}));
}

// The first value is the user id. An empty one leaves the id alone, so "&_&other" keeps "P-42".
TEST_F(BridgeTest, LoginAnswerSetsTheUserIdOnlyWhenGiven) {
  HostSends("VelkCall_LoginCallback", "");
  EXPECT_EQ(plugin->UserId, "");
  HostSends("VelkCall_LoginCallback", "P-42&_&token");
  EXPECT_EQ(plugin->UserId, "P-42");
  HostSends("VelkCall_LoginCallback", "&_&other");
  EXPECT_EQ(plugin->UserId, "P-42");
}

// A purchase and an advert are both left pending, so a message that settled either would be
// noticed. The log is cleared because the two requests have already written to it.
TEST_F(BridgeTest, IgnoredMessagesChangeNothing) {
  plugin->DoPay("iap", results.Purchase());
  plugin->DoShowRewardAd({}, results.Advert());
  hookLog.entries.clear();
  for (const char* m : {"VelkCall_InitCallback", "VelkCall_LogoutCallback", "VelkCall_ExitCallback",
                        "VelkCall_EnterForground", "VelkCall_OnClickBannerAd", "VelkCall_OnClickInterstitialAd"}) {
    HostSends(m, "0&_&iap");
  }
  EXPECT_TRUE(hookLog.entries.empty());
  EXPECT_TRUE(results.purchases.empty());
  EXPECT_TRUE(results.adverts.empty());
  EXPECT_TRUE(plugin->iapCallback());
  EXPECT_TRUE(plugin->rewardAdsResultCallback());
}

}  // namespace
}  // namespace qb::test
