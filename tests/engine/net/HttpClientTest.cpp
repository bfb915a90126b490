/*
 * Runs HttpClient against a small server on the local machine and checks how requests are queued,
 * answered, refused and timed out. Get takes a URL and a callback; the requests move forward and
 * the callbacks run inside Poll, so a test has to keep polling, as a game does once a frame, until
 * its results are in. Options set the time, queue and size bounds, and a lookup function can stand
 * in for name resolution. Failures of any kind tested here arrive through the same callback as an
 * HttpResult with a status and an error text.
 */
#include "engine/net/HttpClient.h"

#include "HangingLookup.h"
#include "LoopbackServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <mutex>
#include <thread>
#include <vector>

namespace eng {
namespace {

using namespace std::chrono_literals;
using test::LoopbackServer;
using Clock = std::chrono::steady_clock;

// Runs simulated frames (one Poll, then a short sleep) until `done` or a
// generous limit. Returns the number of frames run.
int RunFramesUntil(HttpClient& client, const std::function<bool()>& done,
                   std::chrono::seconds limit = 15s) {
  const auto end = Clock::now() + limit;
  int frames = 0;
  // `done` is asked before each Poll, so a condition that already holds costs no frame. Running
  // into the limit is not reported, which is why callers check their results afterwards.
  while (!done() && Clock::now() < end) {
    client.Poll();
    ++frames;
    std::this_thread::sleep_for(1ms);
  }
  return frames;
}

// One request, run to completion.
std::optional<HttpResult> Fetch(HttpClient& client, const std::string& url) {
  std::optional<HttpResult> result;
  client.Get(url, [&](const HttpResult& r) { result = r; });
  // An empty return means the limit passed without a callback, so tests assert has_value() before
  // they read the result.
  RunFramesUntil(client, [&] { return result.has_value(); });
  return result;
}

TEST(HttpClient, AnswersMapToSuccessOrHttpErrorByStatusCode) {
  LoopbackServer server({{"/hello", {200, "hi there"}},
                         {"/created", {201, "{\"id\":4}"}},
                         {"/blank", {204, ""}},
                         {"/boom", {500, "it broke"}}});
  struct Case {
    std::string path;
    HttpResult::Status status;
    long code;
    std::string body;
    std::string error;
  };
  // Any 2xx code counts as success here, even 204 with an empty body. An HTTP error keeps the
  // server's body and adds the code as its error text. The 404 comes from a path the server was
  // given no answer for.
  const std::vector<Case> cases = {
      {"/hello", HttpResult::Success, 200, "hi there", ""},
      {"/created", HttpResult::Success, 201, "{\"id\":4}", ""},
      {"/blank", HttpResult::Success, 204, "", ""},
      {"/android/quellbrook/pb.txt", HttpResult::HttpError, 404, "not found", "HTTP 404"},
      {"/boom", HttpResult::HttpError, 500, "it broke", "HTTP 500"},
  };
  HttpClient client;
  // Sized before the first Get, since the callbacks write into it by index; answers may then
  // arrive in any order without mixing up the cases.
  std::vector<std::optional<HttpResult>> results(cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    client.Get(server.Url(cases[i].path), [&results, i](const HttpResult& r) { results[i] = r; });
  }
  RunFramesUntil(client, [&] { return client.Idle(); });
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].path);
    ASSERT_TRUE(results[i].has_value());
    EXPECT_EQ(results[i]->status, cases[i].status);
    EXPECT_EQ(results[i]->httpCode, cases[i].code);
    EXPECT_EQ(results[i]->body, cases[i].body);
    EXPECT_EQ(results[i]->error, cases[i].error);
  }
}

TEST(HttpClient, SendsTheUrlExactlyAsGiven) {
  LoopbackServer server;
  HttpClient client;
  // Holds an escape that is already made (%20) next to raw '*', ':' and '+'. The server echoes the
  // target it received, so escaping again, such as %20 to %2520, would show in the body.
  const std::string target = "/echo?openid=a%20b&localtime=2024-03-01*08:15:00&timezone=+8";
  auto result = Fetch(client, server.Url(target));
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->status, HttpResult::Success);
  EXPECT_EQ(result->body, target);
}

TEST(HttpClient, UnreachableOrUnusableUrlsAreNetworkErrors) {
  // A refused connection, a scheme that is not HTTP, text that is no URL and an empty string all
  // have to end in a callback with code 0, not in silence. The file URL must not be read from
  // disk.
  const std::vector<std::string> urls = {
      "http://127.0.0.1:" + std::to_string(test::ClosedPort()) + "/hello",
      "file:///etc/hostname",
      "not a url",
      "",
  };
  HttpClient client;
  for (const std::string& url : urls) {
    SCOPED_TRACE(url);
    auto result = Fetch(client, url);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->status, HttpResult::NetworkError);
    EXPECT_EQ(result->httpCode, 0);
    EXPECT_FALSE(result->error.empty());
    EXPECT_TRUE(result->body.empty());
  }
}

TEST(HttpClient, StalledServerTimesOutAsNetworkError) {
  LoopbackServer server({{"/stall", {200, "late", 5s}}});
  HttpClient::Options options;
  // Far below the server's 5 s delay. Without this timeout Fetch, which waits up to 15 s, would
  // come back with a Success and the body "late".
  options.totalTimeoutMs = 200;
  HttpClient client(options);
  auto result = Fetch(client, server.Url("/stall"));
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->status, HttpResult::NetworkError);
  EXPECT_NE(result->error.find("timed out"), std::string::npos) << result->error;
}

TEST(HttpClient, FramesKeepRunningWhileTheServerStalls) {
  LoopbackServer server({{"/stall", {200, "late", 800ms}}});
  HttpClient client;
  std::optional<HttpResult> result;
  client.Get(server.Url("/stall"), [&](const HttpResult& r) { result = r; });

  int frames = 0;
  // The loop is written out instead of using RunFramesUntil because each Poll is timed on its own.
  auto slowestPoll = Clock::duration::zero();
  const auto end = Clock::now() + 15s;
  while (!result && Clock::now() < end) {
    const auto before = Clock::now();
    client.Poll();
    slowestPoll = std::max(slowestPoll, Clock::now() - before);
    ++frames;
    std::this_thread::sleep_for(1ms);
  }
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->status, HttpResult::Success);
  EXPECT_EQ(result->body, "late");
  // A Poll that waited for the server would take the whole stall and leave
  // only a frame or two.
  EXPECT_GE(frames, 20);
  // Half of the 800 ms stall: loose enough for a busy machine, yet a Poll that blocked for the
  // answer would exceed it.
  EXPECT_LT(slowestPoll, 400ms);
}

TEST(HttpClient, RequestsPastTheBoundFailAtTheNextPollAndTheRestRunTwoAtATime) {
  LoopbackServer server({{"/slow", {200, "ok", 150ms}}});
  HttpClient::Options options;
  options.maxInFlight = 2;
  options.maxWaiting = 2;
  HttpClient client(options);

  std::vector<std::optional<HttpResult>> results(6);
  for (size_t i = 0; i < results.size(); ++i) {
    client.Get(server.Url("/slow"), [&results, i](const HttpResult& r) { results[i] = r; });
  }
  // Get itself starts nothing, so accepted requests all count as waiting until the first Poll. The
  // bound is maxInFlight + maxWaiting = 2 + 2 = 4, which leaves requests 4 and 5 refused.
  EXPECT_EQ(client.Waiting(), 4u);
  // Even a refusal is not reported from inside Get; callers can rely on the callback coming later,
  // from Poll.
  for (const auto& result : results) EXPECT_FALSE(result.has_value());

  client.Poll();
  EXPECT_EQ(client.InFlight(), 2u);
  EXPECT_EQ(client.Waiting(), 2u);
  for (size_t i = 4; i < 6; ++i) {
    ASSERT_TRUE(results[i].has_value());
    EXPECT_EQ(results[i]->status, HttpResult::NetworkError);
    EXPECT_NE(results[i]->error.find("HTTP queue full"), std::string::npos) << results[i]->error;
  }

  size_t mostInFlight = 0;
  RunFramesUntil(client, [&] {
    // The condition runs once before every Poll, which makes it a handy place to sample the count.
    mostInFlight = std::max(mostInFlight, client.InFlight());
    return client.Idle();
  });
  for (size_t i = 0; i < 4; ++i) {
    ASSERT_TRUE(results[i].has_value());
    EXPECT_EQ(results[i]->status, HttpResult::Success);
  }
  EXPECT_EQ(mostInFlight, 2u);
  // Seen from the server the two requests need not overlap, so this is an upper bound. Four
  // answers show that the refused requests were not sent.
  EXPECT_LE(server.MaxConcurrent(), 2);
  EXPECT_EQ(server.Answered(), 4);

  // Room again once the queue has drained.
  auto again = Fetch(client, server.Url("/slow"));
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(again->status, HttpResult::Success);
}

TEST(HttpClient, HostNamesAreLookedUpThroughTheClientsOwnLookup) {
  LoopbackServer server({{"/hello", {200, "hi there"}}});
  // Declared before the client, and so destroyed after it, because the lookup writes to them by
  // reference. The mutex is there because the lookup does not run on the polling thread.
  std::vector<std::string> asked;
  std::mutex askedMutex;
  HttpClient::Options options;
  options.nameLookup = [&](const std::string& host) {
    std::lock_guard lock(askedMutex);
    asked.push_back(host);
    if (host == "tracker.test") return NameLookupResult{{"127.0.0.1"}, ""};
    return NameLookupResult{{}, "unknown host"};
  };
  HttpClient client(options);
  const std::string port = std::to_string(server.Port());
  auto found = Fetch(client, "http://tracker.test:" + port + "/hello");
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->status, HttpResult::Success) << found->error;
  EXPECT_EQ(found->body, "hi there");
  auto unknown = Fetch(client, "http://nowhere.test:" + port + "/hello");
  ASSERT_TRUE(unknown.has_value());
  EXPECT_EQ(unknown->status, HttpResult::NetworkError);
  // The client puts the host in front of the reason that the lookup returned as its second field.
  // The port is not part of the name the lookup is asked for.
  EXPECT_EQ(unknown->error, "could not resolve host nowhere.test: unknown host");
  // An address needs no lookup.
  auto direct = Fetch(client, server.Url("/hello"));
  ASSERT_TRUE(direct.has_value());
  EXPECT_EQ(direct->status, HttpResult::Success);
  std::lock_guard lock(askedMutex);
  EXPECT_EQ(asked, (std::vector<std::string>{"tracker.test", "nowhere.test"}));
}

TEST(HttpClient, AHangingLookupNeitherStopsTheFramesNorGrowsWithoutBound) {
  test::HangingLookup hanging;
  LoopbackServer server({{"/hello", {200, "hi there"}}});
  HttpClient::Options options;
  // The time allowed for connecting also covers the name lookup, as the error text further down
  // shows with its 300 ms.
  options.connectTimeoutMs = 300;
  options.maxInFlight = 2;
  options.maxWaiting = 3;
  options.nameLookup = hanging.lookup();
  HttpClient client(options);

  std::vector<std::optional<HttpResult>> results(6);
  for (size_t i = 0; i < results.size(); ++i)
    client.Get("http://tracker.test/e" + std::to_string(i), [&results, i](const HttpResult& r) { results[i] = r; });
  // Frames go on while both lookups hang; the rest wait or are refused.
  for (int frame = 0; frame < 20; ++frame) client.Poll();
  // A request still looking up its name already holds an in-flight slot. Of six requests 2 + 3 = 5
  // are accepted, so the last one, index 5, is refused.
  EXPECT_EQ(client.InFlight(), 2u);
  EXPECT_EQ(client.Waiting(), 3u);
  ASSERT_TRUE(results[5].has_value());
  EXPECT_NE(results[5]->error.find("HTTP queue full"), std::string::npos) << results[5]->error;
  for (size_t i = 0; i < 5; ++i) EXPECT_FALSE(results[i].has_value()) << i;

  // The two give up at the connect time; their threads still hang, so no
  // more lookups start and the waiting requests stay queued, not dropped.
  RunFramesUntil(client, [&] { return results[0] && results[1]; });
  for (size_t i = 0; i < 2; ++i) {
    ASSERT_TRUE(results[i].has_value());
    EXPECT_EQ(results[i]->status, HttpResult::NetworkError);
    EXPECT_EQ(results[i]->error, "name lookup of tracker.test timed out after 300 ms");
  }
  for (int frame = 0; frame < 20; ++frame) client.Poll();
  EXPECT_EQ(hanging.calls(), 2);
  // Lookups whose requests gave up still count against the limit of two. Otherwise every timeout
  // would free a slot for another hanging thread.
  EXPECT_EQ(client.LookupsOutstanding(), 2u);
  EXPECT_EQ(client.Waiting(), 3u);
  // A request to an address needs no lookup and still goes through.
  auto direct = Fetch(client, server.Url("/hello"));
  ASSERT_TRUE(direct.has_value());
  EXPECT_EQ(direct->status, HttpResult::Success);
  // The direct request overtook the three queued ones, which are still held back by the hanging
  // lookups.
  EXPECT_EQ(client.Waiting(), 3u);
}

TEST(HttpClient, DestructionDropsPendingRequestsWithoutCallingBack) {
  LoopbackServer server({{"/slow", {200, "ok", 2s}}});
  // Lives outside the block so that it can still be read, and written by a stray callback, after
  // the client is gone.
  int calls = 0;
  {
    HttpClient::Options options;
    options.maxInFlight = 1;
    options.maxWaiting = 1;
    HttpClient client(options);
    client.Get(server.Url("/slow"), [&](const HttpResult&) { ++calls; });
    client.Get(server.Url("/slow"), [&](const HttpResult&) { ++calls; });
    client.Get(server.Url("/slow"), [&](const HttpResult&) { ++calls; });
    // About 20 ms of frames against a 2 s answer, so the accepted requests are still pending when
    // the block ends.
    for (int frame = 0; frame < 20; ++frame) {
      client.Poll();
      std::this_thread::sleep_for(1ms);
    }
    // The rejected third one has been reported; the other two are pending.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(client.InFlight(), 1u);
  }
  EXPECT_EQ(calls, 1);
}

TEST(HttpClient, CallbacksRunOnThePollingThreadAndMayRequestAgainOrDestroyTheClient) {
  LoopbackServer server({{"/first", {200, "1"}}, {"/second", {200, "2"}}});
  // Held by pointer so that a callback can destroy the client. That happens inside the client's
  // own Poll, which therefore must not touch its members once such a callback returns.
  auto client = std::make_unique<HttpClient>();
  const auto pollingThread = std::this_thread::get_id();
  std::vector<std::string> bodies;
  bool onPollingThread = true;
  client->Get(server.Url("/first"), [&](const HttpResult& first) {
    onPollingThread = onPollingThread && std::this_thread::get_id() == pollingThread;
    bodies.push_back(first.body);
    client->Get(server.Url("/second"), [&](const HttpResult& second) {
      onPollingThread = onPollingThread && std::this_thread::get_id() == pollingThread;
      bodies.push_back(second.body);
      client.reset();
    });
  });
  const auto end = Clock::now() + 15s;
  // Tests the pointer before each Poll, as the second callback sets it to null. RunFramesUntil
  // would not do here, since it keeps a reference to the client.
  while (client && Clock::now() < end) {
    client->Poll();
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_EQ(bodies, (std::vector<std::string>{"1", "2"}));
  EXPECT_TRUE(onPollingThread);
  EXPECT_EQ(client, nullptr);
}

TEST(HttpClient, OverlongAnswerFailsInsteadOfGrowingWithoutBound) {
  LoopbackServer server({{"/big", {200, std::string(5000, 'x')}}, {"/small", {200, "fits"}}});
  HttpClient::Options options;
  // The 5000-byte answer passes this limit and is reported as a NetworkError although the server
  // said 200. The small request after it shows that the client stays usable.
  options.maxBodyBytes = 100;
  HttpClient client(options);
  auto big = Fetch(client, server.Url("/big"));
  ASSERT_TRUE(big.has_value());
  EXPECT_EQ(big->status, HttpResult::NetworkError);
  EXPECT_EQ(big->error, "response longer than 100 bytes");
  auto small = Fetch(client, server.Url("/small"));
  ASSERT_TRUE(small.has_value());
  EXPECT_EQ(small->body, "fits");
}

}  // namespace
}  // namespace eng
