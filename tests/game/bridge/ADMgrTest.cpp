/*
 * Checks when an interstitial request reaches the scripted host and when the cooldown holds it
 * back. Time passes only through the engine's frames, so each test starts the cooldown, runs a
 * number of seconds and then reads the flag, the log or the host's call count. The fixture tests
 * work beside the bridge plugin, while the ADMgrEarly ones build a bare engine with no plugin.
 */
#include "BridgeFixture.h"

#include "game/bridge/ADMgr.h"

namespace qb::test {
namespace {

using eng::LogCapture;
using eng::LogLevel;

class ADMgrTest : public BridgeTest {
 protected:
  ADMgrTest() {
    ad = ADMgr::Instance();
    engine.RunFrame();  // its first activation
  }
  int Interstitials() const { return host->CallCount("AndroidCall_DoShowInterstitialAd"); }

  ADMgr* ad = nullptr;
};

TEST_F(ADMgrTest, StartsWithoutCooldownAndDefaultsTheLengthTo70) {
  EXPECT_FALSE(ad->isInsADCd);
  EXPECT_FLOAT_EQ(ad->CD_Interstitial, 70.0f);
  EXPECT_FLOAT_EQ(ad->cd_Interl, 70.0f);
  LogCapture log;
  ad->DoShowInterstitialAd();
  ad->DoShowInterstitialAd();
  EXPECT_EQ(log.Count("播放插屏广告"), 2) << "showing one does not start the cooldown";
  EXPECT_EQ(Interstitials(), 2);
}

TEST_F(ADMgrTest, SceneValueIsKeptWhenPositive) {
  // The length is set before the first frame runs, because that frame is where cd_Interl takes it
  // over.
  auto* other = eng::GameObject::Create("Pacing")->AddComponent<ADMgr>();
  other->CD_Interstitial = 30.0f;
  engine.RunFrame();
  EXPECT_FLOAT_EQ(other->cd_Interl, 30.0f);
}

// Two rewarded adverts 30 s apart, the first watched to the end: an
// interstitial asked for in between is suppressed.
TEST_F(ADMgrTest, InterstitialBetweenTwoRewardedAdvertsIsSuppressed) {
  plugin->DoShowRewardAd({}, [&](RewardAdsResult r) {
    if (r == RewardAdsResult::SUCCESS) ad->StartCDCount(ADType::Interstitial);
  });
  // Capturing begins before the host's messages, since the cooldown's log line is written while
  // they are delivered.
  LogCapture log;
  HostSends("VelkCall_RewardAdCallback", "0");
  HostSends("VelkCall_RewardAdCallback", "2");
  EXPECT_TRUE(log.Contains(LogLevel::Info, "触发插屏广告冷却"));
  ASSERT_TRUE(ad->isInsADCd);

  engine.RunSeconds(15);
  ad->DoShowInterstitialAd();
  EXPECT_EQ(Interstitials(), 0);
  bool suppressed = false;
  // Matching only the leading 5 accepts 50 to 59, so a few frames more or less do not matter.
  for (const eng::LogLine& line : log.Lines())
    suppressed |= line.text.starts_with("插屏冷却中：剩余5") && line.text.ends_with("秒");
  EXPECT_TRUE(suppressed) << "about 55 s left";

  engine.RunSeconds(15);
  // With no callback this advert cannot restart the cooldown: 15 + 15 + 39 = 69 s is still inside,
  // and 2 more make 71.
  plugin->DoShowRewardAd({}, nullptr);
  engine.RunSeconds(39);
  ad->DoShowInterstitialAd();
  EXPECT_EQ(Interstitials(), 0) << "still inside the 70 s";

  engine.RunSeconds(2);
  EXPECT_FALSE(ad->isInsADCd);
  log.Clear();
  ad->DoShowInterstitialAd();
  EXPECT_TRUE(log.Contains(LogLevel::Info, "播放插屏广告"));
  EXPECT_EQ(Interstitials(), 1);
}

TEST_F(ADMgrTest, StartingAgainRestartsTheFullLength) {
  ad->StartCDCount(ADType::Interstitial);
  engine.RunSeconds(60);
  ad->StartCDCount(ADType::Interstitial);
  EXPECT_FLOAT_EQ(ad->cd_Interl, 70.0f);
  // 120 s after the first start but only 60 after the second, so about 10 s remain.
  engine.RunSeconds(60);
  EXPECT_TRUE(ad->isInsADCd);
}

TEST(ADMgrEarly, CooldownStartedBeforeTheFirstFrameRunsItsFullLength) {
  eng::Engine engine;
  RegisterBridgeComponents();
  ADMgr* ad = eng::GameObject::Create("Pacing")->AddComponent<ADMgr>();
  ad->StartCDCount(ADType::Interstitial);
  // At 60 frames a second this is 60 s; the 660 frames below bring it to 71.
  engine.RunFrames(60 * 60);
  EXPECT_TRUE(ad->isInsADCd);
  engine.RunFrames(11 * 60);
  EXPECT_FALSE(ad->isInsADCd);
}

TEST(ADMgrEarly, WithoutABridgeTheRequestIsLogged) {
  eng::Engine engine;
  RegisterBridgeComponents();
  ADMgr* ad = eng::GameObject::Create("Pacing")->AddComponent<ADMgr>();
  LogCapture log;
  ad->DoShowInterstitialAd();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "ADMgr: no VelkPlugin to show the interstitial"));
}

}  // namespace
}  // namespace qb::test
