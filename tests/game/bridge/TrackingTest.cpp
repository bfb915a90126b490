/*
 * Tests tracking from the text of the URL to the request a server receives. The TrackUrlTest cases
 * check encoding, key order and time zone text with no network. The later fixtures add an HTTP
 * client to the engine and poll it once per frame, so a request progresses and its outcome is
 * logged only while frames run. Since real sockets and timeouts are involved, those tests wait in
 * wall time with an upper bound.
 */
#include "BridgeFixture.h"
#include "HangingLookup.h"
#include "LoopbackServer.h"

#include "game/bridge/TrackUrl.h"

#include "engine/core/Time.h"

#include <chrono>
#include <thread>

namespace qb::test {
namespace {

using eng::LogCapture;
using eng::LogLevel;
using eng::test::ClosedPort;
using eng::test::LoopbackServer;

constexpr const char* kEndpoint = "https://track.example/android/quellbrook/pb.txt";

// Keeps the offset written in the text, so results don't depend on the time zone of the machine.
eng::LocalDateTime At(const std::string& iso) {
  auto parsed = eng::ParseIso8601(iso);
  EXPECT_TRUE(parsed.has_value()) << iso;
  return eng::MakeLocalDateTime(parsed->first, parsed->second);
}

// The fixed keys come first: openid, channel, localtime, timezone. The plus sign of the zone is
// sent as %2B because a bare plus in a query is commonly read as a space.
TEST(TrackUrlTest, WorkedExampleInTheSafeForm) {
  EXPECT_EQ(
      BuildTrackUrl(kEndpoint, "U", 201, At("2024-03-03T09:05:07+08:00"), {{"behaviour", "other"}, {"type", "11"}}),
      std::string(kEndpoint) +
          "?openid=U&channel=201&localtime=2024-03-03*09:05:07&timezone=%2B8&behaviour=other&type=11");
}

// Here "behaviour" comes last, where the example above has it first: the keys are neither sorted
// nor regrouped.
TEST(TrackUrlTest, EventKeysFollowInsertionOrderAfterTheFixedOnes) {
  EXPECT_EQ(
      BuildTrackUrl("http://h/pb.txt", "U", 7, At("2023-12-31T23:59:59-05:00"),
                    {{"type", "65"}, {"value", "1"}, {"behaviour", "level"}}),
      "http://h/pb.txt?openid=U&channel=7&localtime=2023-12-31*23:59:59&timezone=-5&type=65&value=1&behaviour=level");
}

// Left as it is, the ampersand in the id would start a second "type" key and the # would cut off
// the rest of the query.
TEST(TrackUrlTest, AHostileIdCannotAddKeys) {
  const std::string url = BuildTrackUrl("http://h/pb.txt", "U&type=99#x y", 201, At("2024-01-02T03:04:05Z"), {});
  EXPECT_EQ(url,
            "http://h/pb.txt?openid=U%26type%3D99%23x%20y&channel=201&localtime=2024-01-02*03:04:05&timezone=%2B0");
}

// The endpoint already has its question mark, so the first key is joined with an ampersand.
TEST(TrackUrlTest, AnEndpointWithAQueryKeepsIt) {
  EXPECT_EQ(BuildTrackUrl("http://h/pb.txt?v=2", "U", 1, At("2024-01-02T03:04:05Z"), {})
                .rfind("http://h/pb.txt?v=2&openid=U&", 0),
            0u);
}

TEST(TrackUrlTest, PercentEncodingKeepsOnlyTheSafeBytes) {
  // Encoding works byte by byte, so a two-byte UTF-8 letter becomes two escapes. The star and
  // colon are kept, which leaves the localtime value readable. The zero byte needs an explicit
  // length to get into the string.
  const std::pair<std::string, std::string> cases[] = {
      {"+8", "%2B8"},         {"AZaz09-._~*:", "AZaz09-._~*:"},     {"a b", "a%20b"}, {"&=?#/%", "%26%3D%3F%23%2F%25"},
      {"\xC3\xA9", "%C3%A9"}, {std::string("\0\x7F", 2), "%00%7F"}, {"", ""},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(PercentEncodeQueryPart(in), out) << in;
}

TEST(TrackUrlTest, TimezoneIsWholeHoursWithASign) {
  // Part hours are cut towards zero: 330 minutes is 5.5 hours and gives "+5". The sign comes from
  // the minutes, not from the cut hour, so -30 gives "-0".
  const std::pair<int, std::string> cases[] = {
      {480, "+8"}, {-300, "-5"}, {0, "+0"}, {330, "+5"}, {-30, "-0"}, {840, "+14"}, {-720, "-12"},
  };
  for (const auto& [minutes, text] : cases) EXPECT_EQ(FormatTrackTimezone(minutes), text) << minutes;
}

// Tracking through the engine's HTTP client, polled in the frame as the game does.
class TrackingTest : public BridgeTest {
 protected:
  // The engine owns the client and `http` is a borrowed pointer. The clock is set to the time and
  // offset of the worked example, so the expected queries are the same on every machine.
  TrackingTest() {
    http = engine.AddService(std::make_unique<eng::HttpClient>());
    engine.AddHook(eng::FramePhase::Http, [this] { http->Poll(); });
    auto parsed = eng::ParseIso8601("2024-03-03T09:05:07+08:00");
    engine.time().set_localClock(std::make_unique<eng::SetLocalClock>(parsed->first, parsed->second, engine.time()));
  }

  // Frames until the client is idle (wall time bounded: the server is real).
  void RunUntilIdle() {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    // A frame runs before the first idle check, so a request just made gets at least one poll. The
    // short sleep gives the server thread time to answer.
    do {
      engine.RunFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    } while (!http->Idle() && std::chrono::steady_clock::now() < end);
    // One more frame after the client goes idle, for anything the last poll left to a later frame.
    engine.RunFrame();
  }

  eng::HttpClient* http = nullptr;
};

TEST_F(TrackingTest, WorkedExampleReachesTheServer) {
  LoopbackServer server({}, {200, "", {}});
  plugin->trackUrl = server.Url("/android/quellbrook/pb.txt");
  HostSends("VelkCall_LoginCallback", "U");
  // Opened after the login, so it captures the event's own lines.
  LogCapture log;
  plugin->DoTrackEvents({{"behaviour", "other"}, {"type", "11"}});
  RunUntilIdle();
  const std::string query = "?openid=U&channel=201&localtime=2024-03-03*09:05:07&timezone=%2B8&behaviour=other&type=11";
  EXPECT_EQ(server.Targets(), std::vector<std::string>{"/android/quellbrook/pb.txt" + query});
  // The log text is compared exactly, so the spelling has to stay as the plugin writes it.
  EXPECT_TRUE(log.Contains(LogLevel::Info, "--->" + plugin->trackUrl + query + " :Event tack success!"));
}

TEST_F(TrackingTest, EventBeforeLoginIsDropped) {
  LoopbackServer server({}, {200, "", {}});
  plugin->trackUrl = server.Url("/pb.txt");
  LogCapture log;
  plugin->DoTrackEvents({{"behaviour", "other"}, {"type", "11"}});
  RunUntilIdle();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "DoTrackEvents:Invalid UserId"));
  EXPECT_TRUE(server.Targets().empty());
  // Dropped, not queued: the login does not send it later.
  HostSends("VelkCall_LoginCallback", "U");
  RunUntilIdle();
  EXPECT_TRUE(server.Targets().empty());
}

TEST_F(TrackingTest, NoEndpointDropsEveryEvent) {
  HostSends("VelkCall_LoginCallback", "U");
  LogCapture log;
  // No trackUrl is set in this test. The error is logged inside the call, and the idle client
  // shows that no request was made.
  plugin->DoTrackEvents({{"behaviour", "other"}, {"type", "11"}});
  EXPECT_TRUE(log.Contains(LogLevel::Error, "DoTrackEvents:No Track Url"));
  EXPECT_TRUE(http->Idle());
}

TEST_F(TrackingTest, FailuresAreLoggedOnly) {
  // Two kinds of failure: a server that answers with status 500, and a port where no connection is
  // accepted. Both must end up in the same log line.
  LoopbackServer failing({}, {500, "", {}});
  const std::string closed = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/pb.txt";
  HostSends("VelkCall_LoginCallback", "U");
  LogCapture log;
  for (const std::string& endpoint : {failing.Url("/pb.txt"), closed}) {
    plugin->trackUrl = endpoint;
    plugin->DoTrackEvents({{"behaviour", "other"}, {"type", "3"}});
  }
  RunUntilIdle();
  const std::string query = "?openid=U&channel=201&localtime=2024-03-03*09:05:07&timezone=%2B8&behaviour=other&type=3";
  int failures = 0;
  for (const eng::LogLine& line : log.Lines()) {
    for (const std::string& endpoint : {failing.Url("/pb.txt"), closed}) {
      // Only the start is compared, because the reason after "Error: " differs between the two.
      if (line.text.rfind("--->" + endpoint + query + " :Event tack fail, Error: ", 0) == 0) ++failures;
    }
  }
  EXPECT_EQ(failures, 2);
  EXPECT_EQ(failing.Targets().size(), 1u) << "no retry";
}

TEST_F(TrackingTest, RewardedAdvertSendsItsTwoEvents) {
  LoopbackServer server({}, {200, "", {}});
  plugin->trackUrl = server.Url("/pb.txt");
  // The login has to come first, since events without a user id are dropped.
  HostSends("VelkCall_LoginCallback", "U");
  plugin->DoShowRewardAd({}, results.Advert());
  HostSends("VelkCall_RewardAdCallback", "0");
  HostSends("VelkCall_RewardAdCallback", "2");
  RunUntilIdle();
  const auto targets = server.Targets();
  ASSERT_EQ(targets.size(), 2u);
  // Requests run side by side; nothing orders their arrival.
  int requested = 0, rewarded = 0;
  for (const std::string& t : targets) {
    // Each comparison adds 0 or 1, so the totals count how many targets carry each type.
    requested += t.ends_with("&behaviour=video&type=1");
    rewarded += t.ends_with("&behaviour=video&type=2");
  }
  EXPECT_EQ(requested, 1);
  EXPECT_EQ(rewarded, 1);
}

// A tracking host whose name lookup never answers.
class HangingLookupTrackingTest : public BridgeTest {
 protected:
  HangingLookupTrackingTest() {
    eng::HttpClient::Options options;
    // This limit also covers the name lookup, as the 200 ms in the expected warning shows.
    options.connectTimeoutMs = 200;
    options.nameLookup = hanging.lookup();
    http = engine.AddService(std::make_unique<eng::HttpClient>(options));
    engine.AddHook(eng::FramePhase::Http, [this] { http->Poll(); });
  }

  eng::test::HangingLookup hanging;
  eng::HttpClient* http = nullptr;
};

TEST_F(HangingLookupTrackingTest, FramesGoOnWithTheEventsQueuedAndEachFailureIsOneWarning) {
  plugin->trackUrl = "http://tracker.test/android/quellbrook/pb.txt";
  HostSends("VelkCall_LoginCallback", "U");
  LogCapture log;
  for (const char* type : {"3", "11", "65"}) plugin->DoTrackEvents({{"behaviour", "other"}, {"type", type}});
  // The lookup is stuck during these frames. If it blocked the frame loop, the 30 frames would not
  // get through.
  const std::int64_t before = engine.frameCount();
  engine.RunFrames(30);
  EXPECT_EQ(engine.frameCount(), before + 30);
  // Only the sum is checked, as the split between running and waiting requests is up to the
  // client.
  EXPECT_EQ(http->InFlight() + http->Waiting(), 3u);
  // Holds as long as the 30 frames finish within the 200 ms limit, before any lookup times out.
  EXPECT_EQ(log.CountAt(LogLevel::Warning), 0);

  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(8);
  // Now wall time has to pass for the timeouts to fire, so each frame is followed by a short
  // sleep, with 8 seconds as the upper bound.
  while (!http->Idle() && std::chrono::steady_clock::now() < end) {
    engine.RunFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  engine.RunFrame();
  int failures = 0;
  for (const eng::LogLine& line : log.Lines())
    if (line.level == LogLevel::Warning &&
        line.text.ends_with(" :Event tack fail, Error: name lookup of tracker.test timed out after 200 ms"))
      ++failures;
  EXPECT_EQ(failures, 3);
  // Together with the count above, this rules out a repeated warning or one with other text: three
  // events, three warnings.
  EXPECT_EQ(log.CountAt(LogLevel::Warning), 3);
}

}  // namespace
}  // namespace qb::test
