/*
 * Tests the hosts that stand in for a phone: the local user id kept on disk, the desktop host with
 * its prompt, and the scripted presets. Desktop host tests call the host directly, end the prompt
 * through stored callbacks and drain the queued answers as text. The HostModeTest cases build a
 * host by mode name, install it in an engine and look at what reaches the plugin after some
 * frames. The last test covers mode names that MakeHost refuses.
 */
#include "BridgeFixture.h"

#include "game/bridge/DesktopHost.h"
#include "game/bridge/HostFactory.h"
#include "game/bridge/LocalUserId.h"
#include "game/bridge/ScriptedHostPresets.h"

#include <filesystem>
#include <fstream>
#include <thread>

#include <unistd.h>

namespace qb::test {
namespace {

namespace fs = std::filesystem;
using eng::LogCapture;
using eng::LogLevel;

// A fresh folder per test, removed afterwards.
class TempDir {
 public:
  TempDir() {
    // Test info exists only while a test is running, so a TempDir has to be made inside a test.
    // The process id and test name in the path keep parallel test processes apart.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = fs::temp_directory_path() /
            ("qb-bridge-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
    // Clears what an interrupted run may have left under the same name. The folder itself is not
    // created here; a test that needs it does that.
    fs::remove_all(path_);
  }
  ~TempDir() { fs::remove_all(path_); }
  std::string str() const { return path_.string(); }
  fs::path operator/(const std::string& name) const { return path_ / name; }

 private:
  fs::path path_;
};

// The player's side of the desktop prompt, decided by the test.
class FakePrompt final : public DesktopPrompt {
 public:
  struct Advert {
    AdvertKind kind;
    double seconds;
    // Kept rather than called, so the test picks the moment and the outcome by calling one of
    // them.
    std::function<void()> onWatched, onClosedEarly;
  };
  struct Purchase {
    std::string productId;
    std::function<void()> onYes, onNo;
  };
  // The lists belong to the test, because the prompt itself is moved into the host and can't be
  // reached afterwards. They must outlive that host.
  std::vector<Advert>* adverts;
  std::vector<Purchase>* purchases;

  FakePrompt(std::vector<Advert>* a, std::vector<Purchase>* p) : adverts(a), purchases(p) {}
  void ShowAdvert(AdvertKind kind, double seconds, std::function<void()> onWatched,
                  std::function<void()> onClosedEarly) override {
    adverts->push_back({kind, seconds, std::move(onWatched), std::move(onClosedEarly)});
  }
  void AskPurchase(const std::string& productId, std::function<void()> onYes, std::function<void()> onNo) override {
    purchases->push_back({productId, std::move(onYes), std::move(onNo)});
  }
};

// Takes the messages out of the queue, so a second call returns just what was sent since the
// first.
std::vector<eng::HostMessage> Drain(eng::HostBridge& host) {
  std::vector<eng::HostMessage> got;
  host.DeliverPending([&](const eng::HostMessage& m) { got.push_back(m); });
  return got;
}

// Renders a message as method(value), for example VelkCall_PayCallback(1&_&x), so that order,
// method and value are compared in one step. The target is left out.
std::vector<std::string> Values(const std::vector<eng::HostMessage>& messages) {
  std::vector<std::string> values;
  for (const auto& m : messages) values.push_back(m.method + "(" + m.value + ")");
  return values;
}

TEST(LocalUserIdTest, MadeOnceAndKept) {
  TempDir dir;
  const std::string first = LoadOrCreateLocalUserId(dir.str());
  EXPECT_TRUE(first.starts_with("local-"));
  // TempDir creates no folder, so finding the file shows that the data folder was made as well.
  EXPECT_TRUE(fs::exists(dir / kLocalUserIdFile));
  EXPECT_EQ(LoadOrCreateLocalUserId(dir.str()), first);

  TempDir other;
  EXPECT_NE(LoadOrCreateLocalUserId(other.str() + "/b"), first) << "random per data folder";
}

TEST(LocalUserIdTest, ABrokenFileIsReplaced) {
  TempDir dir;
  fs::create_directories(dir.str());
  // The stored text holds a space, an ampersand and an equals sign, and is refused as an id. One
  // warning is logged, and the second load returning the same id shows that the replacement was
  // written back.
  std::ofstream(dir / kLocalUserIdFile) << "bad id&type=1\n";
  LogCapture log;
  const std::string id = LoadOrCreateLocalUserId(dir.str());
  EXPECT_TRUE(id.starts_with("local-"));
  EXPECT_EQ(log.CountAt(LogLevel::Warning), 1);
  EXPECT_EQ(LoadOrCreateLocalUserId(dir.str()), id);
}

TEST(LocalUserIdTest, AnUnwritableFolderGivesAnIdForThisRun) {
  TempDir dir;
  fs::create_directories(dir.str());
  // A plain file stands where the parent folder should be, so creating "sub" fails whatever rights
  // the test runs with. The caller still gets a usable id, with one error logged.
  std::ofstream(dir / "file") << "x";
  LogCapture log;
  const std::string id = LoadOrCreateLocalUserId((dir / "file").string() + "/sub");
  EXPECT_TRUE(id.starts_with("local-"));
  EXPECT_EQ(log.CountAt(LogLevel::Error), 1);
}

// The lists are declared before the host, so they are destroyed after it and the prompt's pointers
// stay valid for its whole life.
class DesktopHostTest : public ::testing::Test {
 protected:
  std::vector<FakePrompt::Advert> adverts;
  std::vector<FakePrompt::Purchase> purchases;
  DesktopHost host{"AppRoot", "local-abc", std::make_unique<FakePrompt>(&adverts, &purchases)};
};

TEST_F(DesktopHostTest, InitLogsInWithTheLocalIdUnprompted) {
  host.Call("AndroidCall_DoInit", "");
  const auto got = Drain(host);
  // One init call queues both answers, init before login, and no question is put to the player.
  EXPECT_EQ(Values(got), (std::vector<std::string>{"VelkCall_InitCallback()", "VelkCall_LoginCallback(local-abc)"}));
  for (const auto& m : got) EXPECT_EQ(m.target, "AppRoot");
  EXPECT_TRUE(purchases.empty());
}

TEST_F(DesktopHostTest, RewardedAdvertAnswers) {
  host.Call("AndroidCall_DoShowRewardAd", "");
  ASSERT_EQ(adverts.size(), 1u);
  EXPECT_EQ(adverts[0].kind, AdvertKind::Rewarded);
  EXPECT_GE(adverts[0].seconds, 2.0);
  EXPECT_TRUE(host.advertShowing());
  adverts[0].onWatched();
  // A watched advert answers 0 and then 2; one closed early answers 2 alone. The 0 is therefore
  // what carries the reward.
  EXPECT_EQ(Values(Drain(host)),
            (std::vector<std::string>{"VelkCall_RewardAdCallback(0)", "VelkCall_RewardAdCallback(2)"}));

  // Accepted because the first advert has ended; while one is showing, another would be refused.
  host.Call("AndroidCall_DoShowRewardAd", "");
  adverts[1].onClosedEarly();
  EXPECT_EQ(Values(Drain(host)), std::vector<std::string>{"VelkCall_RewardAdCallback(2)"});
  EXPECT_FALSE(host.advertShowing());
}

TEST_F(DesktopHostTest, InterstitialAnswersThreeHoweverItEnds) {
  host.Call("AndroidCall_DoShowInterstitialAd", "");
  adverts[0].onWatched();
  host.Call("AndroidCall_DoShowInterstitialAd", "");
  adverts[1].onClosedEarly();
  EXPECT_EQ(adverts[1].kind, AdvertKind::Interstitial);
  // There is no reward to tell apart, so both endings give the same code.
  EXPECT_EQ(Values(Drain(host)),
            (std::vector<std::string>{"VelkCall_RewardAdCallback(3)", "VelkCall_RewardAdCallback(3)"}));
}

TEST_F(DesktopHostTest, ASecondAdvertWhileOneShowsFails) {
  host.Call("AndroidCall_DoShowRewardAd", "");
  host.Call("AndroidCall_DoShowRewardAd", "");
  host.Call("AndroidCall_DoShowInterstitialAd", "");
  EXPECT_EQ(adverts.size(), 1u);
  // A refusal is answered at once, with a code that depends on the kind asked for: 1 for rewarded,
  // 4 for interstitial. The advert still showing has sent nothing yet.
  EXPECT_EQ(Values(Drain(host)),
            (std::vector<std::string>{"VelkCall_RewardAdCallback(1)", "VelkCall_RewardAdCallback(4)"}));
}

TEST_F(DesktopHostTest, PurchaseIsConfirmOrCancel) {
  // Unlike adverts, two purchases can be open together, and each pair of callbacks must answer
  // with its own product id. The value is the result, 0 for yes or 1 for no, then "&_&" and the
  // id.
  host.Call("AndroidCall_DoPay", "com.vostrel.quellbrook.iap.300");
  host.Call("AndroidCall_DoPay", "com.vostrel.quellbrook.iap.700");
  ASSERT_EQ(purchases.size(), 2u);
  EXPECT_EQ(purchases[0].productId, "com.vostrel.quellbrook.iap.300");
  purchases[0].onYes();
  purchases[1].onNo();
  EXPECT_EQ(Values(Drain(host)),
            (std::vector<std::string>{"VelkCall_PayCallback(0&_&com.vostrel.quellbrook.iap.300)",
                                      "VelkCall_PayCallback(1&_&com.vostrel.quellbrook.iap.700)"}));
}

TEST_F(DesktopHostTest, DeviceAnswersAndVibration) {
  EXPECT_EQ(host.CallString("AndroidCall_GetBatteryLevel", ""), "100");
  EXPECT_EQ(host.CallString("AndroidCall_DoGetAppVersion", ""), QB_VERSION);
  EXPECT_FALSE(std::string(QB_VERSION).empty());
  LogCapture log;
  host.Call("AndroidCall_DoVibrate", "150");
  EXPECT_TRUE(log.Contains(LogLevel::Info, "DesktopHost: vibrate 150"));
  host.Call("AndroidCall_DoTrackRoleLogin", "");
  // Called twice but logged once: an unknown method is reported the first time only, so repeated
  // calls don't flood the log.
  host.Call("AndroidCall_Teleport", "");
  host.Call("AndroidCall_Teleport", "");
  EXPECT_EQ(log.Count("DesktopHost: no such host method AndroidCall_Teleport"), 1);
  // None of the calls above queues an answer, including the unknown one.
  EXPECT_TRUE(Drain(host).empty());
}

TEST(SystemDialogPromptTest, AnAdvertCountsAsWatchedAfterItsLength) {
  SystemDialogPrompt prompt;
  int watched = 0, closed = 0;
  // The end of an advert is noticed in Update. With a length of 50 ms, the first Update comes too
  // soon, the one after the 80 ms sleep reports it, and the third must not report it again.
  prompt.ShowAdvert(
      AdvertKind::Rewarded, 0.05, [&] { ++watched; }, [&] { ++closed; });
  prompt.Update();
  EXPECT_EQ(watched, 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(80));
  prompt.Update();
  prompt.Update();
  EXPECT_EQ(watched, 1);
  EXPECT_EQ(closed, 0);
  EXPECT_EQ(prompt.advertsShowing(), 0u);
}

// The whole path: the host made for a --host mode, installed in its own
// engine, answering the bridge on the boot object.
struct HostModeRig {
  // The target has to equal the name of the object created below, since answers are addressed by
  // object name. Components are registered and the host is installed before the plugin is added.
  explicit HostModeRig(const std::string& mode, HostOptions options = {}) {
    RegisterBridgeComponents();
    options.target = "AppRoot";
    std::string error;
    auto made = MakeHost(mode, std::move(options), &error);
    EXPECT_TRUE(made) << error;
    host = InstallHost(engine, std::move(made));
    plugin = eng::GameObject::Create("AppRoot")->AddComponent<VelkPlugin_Vostrel>();
    hookLog.Connect(plugin->hooks);
  }

  // The engine is declared first and so destroyed last. The host and plugin pointers are borrowed;
  // nothing here deletes them.
  eng::Engine engine;
  eng::HostBridge* host = nullptr;
  VelkPlugin_Vostrel* plugin = nullptr;
  HookLog hookLog;
  Results results;
};

TEST(HostModeTest, DesktopLogsInWithTheIdKeptInTheDataFolder) {
  TempDir dir;
  std::vector<FakePrompt::Advert> adverts;
  std::vector<FakePrompt::Purchase> purchases;
  HostOptions options;
  options.dataDir = dir.str();
  options.prompt = std::make_unique<FakePrompt>(&adverts, &purchases);
  HostModeRig rig("desktop", std::move(options));
  auto& engine = rig.engine;
  auto* plugin = rig.plugin;
  auto& hookLog = rig.hookLog;
  auto& results = rig.results;
  plugin->DoInit();
  // Still empty, because the login answer waits in the queue until a frame runs.
  EXPECT_EQ(plugin->UserId, "");
  engine.RunFrame();
  // Loading again reads the file the host wrote, so equality shows that the id came from the data
  // folder.
  EXPECT_EQ(plugin->UserId, LoadOrCreateLocalUserId(dir.str()));
  EXPECT_EQ(hookLog.entries, std::vector<std::string>{"startGame"});

  plugin->DoShowRewardAd({}, results.Advert());
  ASSERT_EQ(adverts.size(), 1u);
  adverts[0].onWatched();
  engine.RunFrame();
  EXPECT_EQ(results.adverts, std::vector<RewardAdsResult>{RewardAdsResult::SUCCESS});
  EXPECT_EQ(plugin->DoGetBatteryLevel(), "100");
}

TEST(HostModeTest, ScriptedPresetsDriveTheBridge) {
  struct Case {
    std::string mode;
    std::string userId;
    std::vector<RewardAdsResult> advert;
    // The text is the product id on success, but "1" in the failing rows.
    std::vector<std::pair<IAPResult, std::string>> purchase;
  };
  const std::string pack = "com.vostrel.quellbrook.iap.1200";
  const Case cases[] = {
      {"scripted", kScriptedUserId, {RewardAdsResult::SUCCESS}, {{IAPResult::SUCCESS, pack}}},
      {"scripted:success", kScriptedUserId, {RewardAdsResult::SUCCESS}, {{IAPResult::SUCCESS, pack}}},
      {"scripted:fail", kScriptedUserId, {RewardAdsResult::FAIL}, {{IAPResult::FAIL, "1"}}},
      {"scripted:cancel", kScriptedUserId, {RewardAdsResult::FAIL}, {{IAPResult::FAIL, "1"}}},
      {"scripted:silent", "", {}, {}},
  };
  for (const Case& c : cases) {
    // A new rig for each mode, so no result or pending callback carries over.
    HostModeRig fresh(c.mode);
    fresh.plugin->DoInit();
    fresh.plugin->DoShowRewardAd({}, fresh.results.Advert());
    // Lets the init and advert answers arrive before the purchase is asked for.
    fresh.engine.RunFrames(3);
    fresh.plugin->DoPay(pack, fresh.results.Purchase());
    fresh.plugin->DoShowInterstitialAd();
    fresh.engine.RunFrames(3);
    EXPECT_EQ(fresh.plugin->UserId, c.userId) << c.mode;
    EXPECT_EQ(fresh.results.adverts, c.advert) << c.mode;
    EXPECT_EQ(fresh.results.purchases, c.purchase) << c.mode;
    // Showing an advert pauses the audio and the host's answer resumes it. A silent host sends no
    // answer, so "pause" stays the last entry.
    EXPECT_EQ(fresh.hookLog.LastAudio(), c.mode == "scripted:silent" ? "pause" : "resume") << c.mode;
    // The version is returned by the call itself rather than by a message, so even the silent host
    // supplies it.
    EXPECT_EQ(fresh.plugin->DoGetAppVersion(), QB_VERSION) << c.mode;
  }
}

TEST(HostFactoryTest, UnknownModesAreRefused) {
  // Names must match in full and in case: a bare "scripted:", a longer word or a capital letter is
  // refused.
  for (const char* mode : {"", "phone", "scripted:", "scripted:bogus", "scriptedx", "Desktop"}) {
    std::string error;
    EXPECT_EQ(MakeHost(mode, {}, &error), nullptr) << mode;
    EXPECT_NE(error.find("unknown host"), std::string::npos) << mode;
  }
  // Both defaults are modes that the tests above build successfully.
  EXPECT_EQ(DefaultHostMode(true), "scripted:success");
  EXPECT_EQ(DefaultHostMode(false), "desktop");
}

}  // namespace
}  // namespace qb::test
