/*
 * Checks the queue between the host platform and the game: Enqueue puts messages in, and
 * DeliverPending, run once per frame, hands them to a dispatcher. The tests pin down when a
 * message arrives, in what order, and what stays queued when a handler calls back, is null or
 * throws. The fixture's delivered list gathers messages over several deliveries, so its sizes are
 * running totals.
 */
#include "engine/platform/HostBridge.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace eng {
namespace {

// A host that answers every call at once, from inside the call.
class EagerHost final : public HostBridge {
 public:
  void Call(const std::string& method, const std::string& arg) override {
    // Queued rather than dispatched, so even an answer given inside the call waits for
    // DeliverPending.
    Enqueue({"Root", method + "_Callback", arg});
  }
  std::string CallString(const std::string&, const std::string&) override { return "42"; }
};

class HostBridgeTest : public ::testing::Test {
 protected:
  std::function<void(const HostMessage&)> Record() {
    // Captures the fixture by pointer; the returned function must not outlive the test.
    return [this](const HostMessage& m) { delivered.push_back(m); };
  }

  EagerHost host;
  std::vector<HostMessage> delivered;
};

TEST_F(HostBridgeTest, AnswerComesAtTheStartOfTheNextFrameNotDuringTheCall) {
  host.DeliverPending(Record());
  host.Call("AndroidCall_DoVibrate", "150");
  EXPECT_TRUE(delivered.empty());
  EXPECT_EQ(host.pendingCount(), 1u);
  host.DeliverPending(Record());
  ASSERT_EQ(delivered.size(), 1u);
  EXPECT_EQ(delivered[0], (HostMessage{"Root", "AndroidCall_DoVibrate_Callback", "150"}));
  host.DeliverPending(Record());
  EXPECT_EQ(delivered.size(), 1u) << "delivered once";
}

TEST_F(HostBridgeTest, MessagesKeepTheirOrder) {
  for (const char* v : {"a", "b", "c"}) host.Enqueue({"Root", "M", v});
  host.DeliverPending(Record());
  ASSERT_EQ(delivered.size(), 3u);
  EXPECT_EQ(delivered[0].value, "a");
  EXPECT_EQ(delivered[2].value, "c");
}

TEST_F(HostBridgeTest, MessageQueuedDuringDeliveryWaitsAFrame) {
  host.Enqueue({"Root", "First", ""});
  auto dispatch = [&](const HostMessage& m) {
    delivered.push_back(m);
    // A handler that calls the host again: the answer is for the next frame.
    if (m.method == "First") host.Call("Again", "x");
  };
  // This delivery stops at First: the answer queued by its handler is left for the second one, or
  // a handler that keeps calling could hold the frame forever.
  host.DeliverPending(dispatch);
  ASSERT_EQ(delivered.size(), 1u);
  host.DeliverPending(dispatch);
  ASSERT_EQ(delivered.size(), 2u);
  EXPECT_EQ(delivered[1].method, "Again_Callback");
}

TEST_F(HostBridgeTest, WithoutADispatcherNothingIsLost) {
  host.Enqueue({"Root", "M", "1"});
  host.DeliverPending(nullptr);
  EXPECT_EQ(host.pendingCount(), 1u);
  host.DeliverPending(Record());
  EXPECT_EQ(delivered.size(), 1u);
}

TEST_F(HostBridgeTest, AThrowingHandlerLeavesTheRestFirstInLine) {
  host.Enqueue({"Root", "Throws", ""});
  host.Enqueue({"Root", "Next", ""});
  auto dispatch = [&](const HostMessage& m) {
    if (m.method == "Throws") {
      // Queued before the throw, so Later must still line up behind Next, which was already
      // waiting.
      host.Enqueue({"Root", "Later", ""});
      throw std::runtime_error("handler failed");
    }
    delivered.push_back(m);
  };
  EXPECT_THROW(host.DeliverPending(dispatch), std::runtime_error);
  host.DeliverPending(Record());
  // Throws itself is not delivered again; a retry would make this three.
  ASSERT_EQ(delivered.size(), 2u);
  EXPECT_EQ(delivered[0].method, "Next");
  EXPECT_EQ(delivered[1].method, "Later");
}

}  // namespace
}  // namespace eng
