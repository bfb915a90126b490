/*
 * Queues host messages for the bridge plugin, runs engine frames and checks which waiting
 * callbacks they resolve. The fixture leaves one purchase and one reward advert pending, so a test
 * tells a delivered answer from a dropped one by the recorded results and by the callbacks the
 * plugin still holds. Messages take effect when a frame runs, so each test queues first, runs a
 * frame and then checks.
 */
#include "BridgeFixture.h"

#include <stdexcept>

namespace qb::test {
namespace {

using eng::LogCapture;
using eng::LogLevel;

// A scene object whose message handler throws.
class ThrowingReceiver : public eng::Component {
 public:
  int calls = 0;
  void Explode(const std::string&) {
    ++calls;
    throw std::runtime_error("handler broke");
  }
};

class HostDeliveryTest : public BridgeTest {
 protected:
  // Both requests stay unanswered on purpose: they are what a stray message could wrongly resolve.
  // The hook entries they cause are cleared so that a test sees just its own.
  HostDeliveryTest() {
    plugin->DoPay("com.vostrel.quellbrook.iap.300", results.Purchase());
    plugin->DoShowRewardAd({}, results.Advert());
    hookLog.entries.clear();
  }
  // Empty results show that no callback ran; callbacks still set show that the requests were not
  // quietly dropped either.
  void ExpectNothingResolved(const std::string& what) {
    EXPECT_TRUE(results.purchases.empty()) << what;
    EXPECT_TRUE(results.adverts.empty()) << what;
    EXPECT_TRUE(plugin->iapCallback()) << what;
    EXPECT_TRUE(plugin->rewardAdsResultCallback()) << what;
  }
};

TEST_F(HostDeliveryTest, BadMessagesNeverCrashAndResolveNothing) {
  struct Case {
    const char* what;
    eng::HostMessage message;
    std::string log;  // the start of the line it logs; empty: logs nothing
  };
  // A well-formed success answer apart from its length: the value alone is 4 bytes over the limit,
  // before target and method are counted.
  const std::string huge = "0&_&" + std::string(kMaxHostMessageBytes, 'x');
  // The two reward code rows reach a method that exists, but with values the plugin ignores, hence
  // no log line. The binary one gives its length, 4, because the text starts with a zero byte.
  const Case cases[] = {
      {"unknown target",
       {"Nobody", "VelkCall_PayCallback", "0&_&iap"},
       "Host message VelkCall_PayCallback: no scene object \"Nobody\""},
      {"empty target",
       {"", "VelkCall_RewardAdCallback", "0"},
       "Host message VelkCall_RewardAdCallback: no scene object"},
      {"unknown method",
       {kRoot, "VelkCall_Refund", "0&_&iap"},
       "Host message VelkCall_Refund: \"AppRoot\" has no such method"},
      {"empty method", {kRoot, "", "2"}, "Host message : \"AppRoot\" has no such method"},
      {"oversized purchase",
       {kRoot, "VelkCall_PayCallback", huge},
       "Host message VelkCall_PayCallback for AppRoot is "},
      {"oversized name", {kRoot, std::string(5000, 'M'), "1"}, "Host message MMMM"},
      {"binary reward code", {kRoot, "VelkCall_RewardAdCallback", std::string("\0\xFF&_", 4)}, ""},
      {"reward code with spaces", {kRoot, "VelkCall_RewardAdCallback", " 1 "}, ""},
      {"method name case", {kRoot, "velkcall_paycallback", "0&_&iap"}, "Host message velkcall_paycallback"},
  };
  // The rows share one plugin, so a row that resolved a callback would also fail the rows after
  // it.
  for (const Case& c : cases) {
    LogCapture log;
    host->Enqueue(c.message);
    engine.RunFrame();
    ExpectNothingResolved(c.what);
    if (c.log.empty()) {
      EXPECT_EQ(log.CountAt(LogLevel::Warning) + log.CountAt(LogLevel::Error), 0) << c.what;
    } else {
      bool found = false;
      // rfind with position 0 can match at the start alone, which makes this a prefix test.
      for (const eng::LogLine& line : log.Lines()) found |= line.text.rfind(c.log, 0) == 0;
      EXPECT_TRUE(found) << c.what;
    }
  }
}

TEST_F(HostDeliveryTest, AnswersResolveOnlyTheirOwnKind) {
  HostSends("VelkCall_RewardAdCallback", "0");
  HostSends("VelkCall_RewardAdCallback", "2");
  // The two codes together give one SUCCESS, not one result each.
  EXPECT_EQ(results.adverts, std::vector<RewardAdsResult>{RewardAdsResult::SUCCESS});
  EXPECT_TRUE(results.purchases.empty()) << "an advert answer leaves the purchase pending";
  EXPECT_TRUE(plugin->iapCallback());

  HostSends("VelkCall_PayCallback", "0&_&com.vostrel.quellbrook.iap.300");
  ASSERT_EQ(results.purchases.size(), 1u);
  EXPECT_EQ(results.adverts.size(), 1u);
}

TEST_F(HostDeliveryTest, AMessageToAnInactiveObjectIsNotDelivered) {
  // An inactive object is reported in the same words as a missing one.
  root->SetActive(false);
  LogCapture log;
  HostSends("VelkCall_PayCallback", "0&_&com.vostrel.quellbrook.iap.300");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Host message VelkCall_PayCallback: no scene object \"AppRoot\""));
  root->SetActive(true);
  ExpectNothingResolved("inactive");
}

TEST_F(HostDeliveryTest, AThrowingHandlerIsLoggedAndLaterMessagesStillArrive) {
  // Messages find their method by registered name, so the type has to be registered before the
  // frame runs.
  eng::TypeRegistry::Get().Register<ThrowingReceiver>("ThrowingReceiver").Method("Explode", &ThrowingReceiver::Explode);
  auto* receiver = eng::GameObject::Create("Fragile")->AddComponent<ThrowingReceiver>();
  LogCapture log;
  // The throwing message goes first and both are handled in one frame, so the purchase arrives
  // only if the exception is caught per message.
  host->Enqueue({"Fragile", "Explode", ""});
  host->Enqueue({kRoot, "VelkCall_PayCallback", "0&_&com.vostrel.quellbrook.iap.300"});
  engine.RunFrame();
  EXPECT_EQ(receiver->calls, 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Host message Explode failed: handler broke"));
  EXPECT_EQ(results.purchases.size(), 1u);
}

TEST_F(HostDeliveryTest, TheLargestAllowedMessageIsDelivered) {
  const std::string method = "VelkCall_PayCallback";
  const std::string prefix = "0&_&";
  // Target, method and value count together towards the limit. The id fills what the other three
  // parts leave, so the sum is exactly kMaxHostMessageBytes.
  const std::string id(kMaxHostMessageBytes - std::string(kRoot).size() - method.size() - prefix.size(), 'p');
  HostSends(method, prefix + id);
  ASSERT_EQ(results.purchases.size(), 1u);
  EXPECT_EQ(results.purchases[0].second, id);
}

TEST_F(BridgeTest, AnswerArrivesInALaterFrameNeverInsideTheCall) {
  // The answer is scripted to follow the call itself, yet it has to wait in the queue: callers may
  // rely on DoPay returning before their callback runs.
  host->OnCall("AndroidCall_DoPay", kRoot, "VelkCall_PayCallback", "0&_&iap");
  plugin->DoPay("iap", results.Purchase());
  EXPECT_TRUE(results.purchases.empty());
  engine.RunFrame();
  EXPECT_EQ(results.purchases.size(), 1u);
}

}  // namespace
}  // namespace qb::test
