/*
 * Checks a host whose answers are scripted ahead of time: OnCall sets replies to a method, Answer
 * sets what CallString returns, and Forget removes both. Calls are logged with the frame they were
 * made in, and replies come out of DeliverPending once their delay has passed. Delivery is
 * therefore also the clock, and the tests step it through Frame() or a dispatcher of their own.
 * The record of calls must also stay bounded and free of allocations for names seen before.
 */
#include "engine/platform/ScriptedHost.h"

#include "engine/core/HeapCount.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace eng {
namespace {

class ScriptedHostTest : public ::testing::Test {
 protected:
  // Runs one frame's delivery; returns what arrived.
  std::vector<HostMessage> Frame() {
    std::vector<HostMessage> got;
    // Each delivery moves the host on by one frame, even when nothing is due.
    host.DeliverPending([&](const HostMessage& m) { got.push_back(m); });
    return got;
  }

  ScriptedHost host;
};

TEST_F(ScriptedHostTest, RepliesArriveAfterTheirFrames) {
  host.OnCall("Zero", "Root", "Z", "", 0);
  host.OnCall("One", "Root", "O", "", 1);
  host.OnCall("Three", "Root", "T", "", 3);
  // One frame passes before the calls, which shows that delays count from the call and not from
  // the host's start.
  Frame();
  host.Call("Zero", "");
  host.Call("One", "");
  host.Call("Three", "");
  EXPECT_EQ(host.pendingCount(), 0u) << "nothing is answered inside the call";

  std::map<std::string, int> arrivedAfter;
  for (int f = 1; f <= 4; ++f) {
    for (const HostMessage& m : Frame()) arrivedAfter[m.method] = f;
  }
  // A delay of 0 and a delay of 1 both land in the first delivery after the call; a delay of 3
  // lands in the third.
  EXPECT_EQ(arrivedAfter, (std::map<std::string, int>{{"Z", 1}, {"O", 1}, {"T", 3}}));
  EXPECT_EQ(host.scheduledCount(), 0u);
}

TEST_F(ScriptedHostTest, SeveralRepliesToOneCallComeInOrder) {
  // Scripting the same method again adds a reply instead of replacing the last one. With delays 1,
  // 1 and 2, the first frame brings "0" and "2" in script order and the second brings "3".
  host.OnCall("AndroidCall_DoShowRewardAd", "AppRoot", "VelkCall_RewardAdCallback", "0", 1);
  host.OnCall("AndroidCall_DoShowRewardAd", "AppRoot", "VelkCall_RewardAdCallback", "2", 1);
  host.OnCall("AndroidCall_DoShowRewardAd", "AppRoot", "VelkCall_RewardAdCallback", "3", 2);
  host.Call("AndroidCall_DoShowRewardAd", "");
  const std::vector<HostMessage> first = Frame();
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0], (HostMessage{"AppRoot", "VelkCall_RewardAdCallback", "0"}));
  EXPECT_EQ(first[1].value, "2");
  const std::vector<HostMessage> second = Frame();
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0].value, "3");
}

TEST_F(ScriptedHostTest, ReplyValueCanCarryTheArgument) {
  // The value may be a function of the call's argument, so one script line serves any product id.
  host.OnCall("AndroidCall_DoPay",
              {"AppRoot", "VelkCall_PayCallback", [](const std::string& arg) { return "0&_&" + arg; }, 1});
  host.Call("AndroidCall_DoPay", "com.vostrel.quellbrook.iap.300");
  const auto got = Frame();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].value, "0&_&com.vostrel.quellbrook.iap.300");
}

TEST_F(ScriptedHostTest, EveryCallIsRecordedKnownOrNot) {
  host.Answer("AndroidCall_GetBatteryLevel", "87");
  Frame();
  host.Call("AndroidCall_DoVibrate", "150");
  Frame();
  EXPECT_EQ(host.CallString("AndroidCall_GetBatteryLevel", ""), "87");
  EXPECT_EQ(host.CallString("AndroidCall_DoGetAppVersion", ""), "") << "unknown string call answers empty";
  host.Call("AndroidCall_DoVibrate", "150");

  // Void and string calls share one record in call order: a vibrate in frame 1, then two string
  // calls and another vibrate in frame 2.
  ASSERT_EQ(host.calls().size(), 4u);
  EXPECT_EQ(host.calls()[0].method, "AndroidCall_DoVibrate");
  EXPECT_EQ(host.calls()[0].arg, "150");
  EXPECT_EQ(host.calls()[0].frame, 1);
  EXPECT_FALSE(host.calls()[0].returnsString);
  EXPECT_TRUE(host.calls()[1].returnsString);
  EXPECT_EQ(host.calls()[1].frame, 2);
  EXPECT_EQ(host.CallCount("AndroidCall_DoVibrate"), 2);
  EXPECT_EQ(host.CallCount("AndroidCall_DoKillApp"), 0);
  ASSERT_NE(host.LastCall("AndroidCall_DoVibrate"), nullptr);
  // The pointer leads into the record itself, not to a copy, and picks the later of the two
  // vibrates, at index 3.
  EXPECT_EQ(host.LastCall("AndroidCall_DoVibrate"), &host.calls()[3]);
  EXPECT_EQ(host.LastCall("AndroidCall_DoKillApp"), nullptr);
  EXPECT_TRUE(Frame().empty()) << "unknown calls send nothing";
}

// A buzz comes with every kill of a fight: once a name has been seen, its
// calls are recorded without allocating, and the record outlives the string
// the caller passed.
TEST_F(ScriptedHostTest, RepeatedCallsAreRecordedWithoutAllocating) {
  {
    const std::string method = "AndroidCall_DoVibrate";
    host.Call(method, "150");
  }
  const std::string method = "AndroidCall_DoVibrate";
  // Read after the second string is built, so that string's own allocation is not counted.
  const std::uint64_t before = HeapCount::Allocations();
  for (int i = 0; i < 200; ++i) host.Call(method, "150");
  EXPECT_EQ(HeapCount::Allocations() - before, 0u);
  // The 200 calls of the loop and the one made in the block above.
  EXPECT_EQ(host.CallCount("AndroidCall_DoVibrate"), 201);
  EXPECT_EQ(host.calls()[0].method, "AndroidCall_DoVibrate");

  // A whole game's worth of calls: the record stops growing and keeps the latest.
  const std::uint64_t beforeLongRun = HeapCount::Allocations();
  // Together with the 201 calls before, this goes far past the 1024 entries allowed, so old
  // entries have to make way without any allocation. The arguments are short enough for
  // std::string to hold them inline.
  for (int i = 0; i < 5000; ++i) host.Call(method, i % 2 ? "150" : "300");
  host.Call(method, "75");
  EXPECT_EQ(HeapCount::Allocations() - beforeLongRun, 0u);
  EXPECT_LE(host.calls().size(), 1024u);
  ASSERT_NE(host.LastCall(method), nullptr);
  EXPECT_EQ(host.LastCall(method)->arg, "75");
}

TEST_F(ScriptedHostTest, ForgottenCallIsNeverAnswered) {
  host.OnCall("AndroidCall_DoShowInterstitialAd", "AppRoot", "VelkCall_RewardAdCallback", "2");
  host.Answer("AndroidCall_DoShowInterstitialAd", "yes");
  // Drops the scripted reply and the scripted string together, after which the method behaves like
  // an unknown one.
  host.Forget("AndroidCall_DoShowInterstitialAd");
  host.Call("AndroidCall_DoShowInterstitialAd", "");
  EXPECT_EQ(host.CallString("AndroidCall_DoShowInterstitialAd", ""), "");
  for (int f = 0; f < 3; ++f) EXPECT_TRUE(Frame().empty());
  // Forgetting removes the answers, not the logging: the Call and the CallString both count.
  EXPECT_EQ(host.CallCount("AndroidCall_DoShowInterstitialAd"), 2);
}

TEST_F(ScriptedHostTest, CallFromAHandlerIsAnsweredAFrameLater) {
  host.OnCall("Ping", "Root", "Pong", "", 1);
  host.Call("Ping", "");
  int pongs = 0;
  std::vector<int> pongFrames;
  auto dispatch = [&](const HostMessage& m) {
    if (m.method != "Pong") return;
    // The frame number already belongs to the delivery in progress, so the first pong reads 1.
    pongFrames.push_back(host.frame());
    // Calling from inside the handler with a delay of 1 gives one pong per frame. The third pong
    // makes no further call, so the last two of the five deliveries are empty.
    if (++pongs < 3) host.Call("Ping", "");
  };
  for (int f = 0; f < 5; ++f) host.DeliverPending(dispatch);
  EXPECT_EQ(pongFrames, (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace eng
