/*
 * Pins down how the notification bus delivers, removes and counts handlers, and how it lends out
 * argument records. Listeners append their label to one shared journal, so a test can compare the
 * exact sequence of calls with the one it expects. A plain post walks the live list and carries on
 * when handlers change it, while a post with arguments stops with an error. The later tests cover
 * reuse of records, nesting, exceptions, counts by name and heap use.
 */
#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"

#include "engine/core/HeapCount.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace qb {
namespace {

using Calls = std::vector<std::string>;

// A receiver whose handlers write what they saw into a shared journal.
struct Listener {
  std::string label;
  // Not owned: the fixture's three listeners point at the same journal, which makes the order
  // across receivers visible.
  Calls* journal;
  void OnPost(NotificationArgs* args) {
    // A plain post passes null and leaves the bare label, such as "a". A post with arguments
    // leaves "a:SetMagazine", so the journal also tells which kind of post arrived.
    journal->push_back(label + (args ? ":" + args->NotificationName : ""));
  }
  void OnOther(NotificationArgs*) { journal->push_back(label + ".other"); }
};

class NotificationMgrTest : public ::testing::Test {
 protected:
  // Builds a new delegate on each call. Unregistering with a second HandlerOf(a) therefore works
  // only because the bus compares receiver and operation, not the delegate object.
  NotificationDelegate HandlerOf(Listener& l) { return {&l, &Listener::OnPost}; }

  NotificationMgr bus;
  // Declared before the listeners, so it is built before them and outlives them.
  Calls journal;
  Listener a{"a", &journal}, b{"b", &journal}, c{"c", &journal};
};

TEST_F(NotificationMgrTest, HandlersRunInRegistrationOrderWithNullArgumentsWhenPostedPlainly) {
  // b goes in before a, so the expected order can only come from registration, and c on another
  // name must stay silent.
  bus.RegisterNotification(Notifications::GameWin, HandlerOf(b));
  bus.RegisterNotification(Notifications::GameWin, HandlerOf(a));
  bus.RegisterNotification(Notifications::GameOver, HandlerOf(c));
  bus.PostNotification(Notifications::GameWin);
  EXPECT_EQ(journal, (Calls{"b", "a"}));
}

TEST_F(NotificationMgrTest, DoubleRegistrationRunsTwiceAndOneUnregisterRemovesOne) {
  bus.RegisterNotification("GameWin", HandlerOf(a));
  bus.RegisterNotification("GameWin", HandlerOf(a));
  bus.PostNotification("GameWin");
  EXPECT_EQ(journal, (Calls{"a", "a"}));

  journal.clear();
  // Takes out one of the two equal entries, so the next post still runs a once.
  bus.UnRegisterNotification(HandlerOf(a));
  bus.PostNotification("GameWin");
  EXPECT_EQ(journal, (Calls{"a"}));
}

TEST_F(NotificationMgrTest, HandlersAreEqualByReceiverAndOperation) {
  bus.RegisterNotification("GameWin", HandlerOf(a));
  bus.RegisterNotification("GameWin", {&a, &Listener::OnOther});
  // A lambda cannot be compared with another, so the receiver and the given name identify this
  // handler.
  bus.RegisterNotification("GameWin", {&b, "lambda", [&](NotificationArgs*) { journal.push_back("b.lambda"); }});

  bus.UnRegisterNotification(HandlerOf(b));                                  // b never registered OnPost
  bus.UnRegisterNotification({&a, "lambda", [](NotificationArgs*) {}});       // a has no "lambda"
  bus.PostNotification("GameWin");
  EXPECT_EQ(journal, (Calls{"a", "a.other", "b.lambda"}));

  journal.clear();
  bus.UnRegisterNotification({&a, &Listener::OnOther});
  // The callable plays no part in the match, which is why null is enough here.
  bus.UnRegisterNotification({&b, "lambda", nullptr});  // a fresh handler with the same name matches
  bus.PostNotification("GameWin");
  EXPECT_EQ(journal, (Calls{"a"}));
}

// Names are searched in the order their lists were created, whatever order
// the handler itself was registered in.
TEST_F(NotificationMgrTest, UnregisterRemovesFromTheEarliestCreatedList) {
  // In both cases a joins GameWin before GameOver. With false, the GameWin list is created first
  // and loses a, leaving 0 and 1 calls. With true, b has already created the GameOver list, so
  // that one loses a, leaving 1 and 0.
  struct Case {
    bool gameOverListMadeFirst;
    int winCallsAfter, overCallsAfter;
  };
  for (const Case& test : {Case{false, 0, 1}, Case{true, 1, 0}}) {
    SCOPED_TRACE(test.gameOverListMadeFirst);
    NotificationMgr fresh;
    // This handler writes "b.other", which the counts of "a" below do not pick up.
    if (test.gameOverListMadeFirst) fresh.RegisterNotification("GameOver", {&b, &Listener::OnOther});
    fresh.RegisterNotification("GameWin", HandlerOf(a));
    fresh.RegisterNotification("GameOver", HandlerOf(a));
    fresh.UnRegisterNotification(HandlerOf(a));

    journal.clear();
    fresh.PostNotification("GameWin");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a"), test.winCallsAfter);
    journal.clear();
    fresh.PostNotification("GameOver");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a"), test.overCallsAfter);
  }
}

TEST_F(NotificationMgrTest, AnEmptiedListStaysAndPostingItDoesNothing) {
  bus.RegisterNotification("GameWin", HandlerOf(a));
  bus.UnRegisterNotification(HandlerOf(a));
  bus.UnRegisterNotification(HandlerOf(a));  // in no list: ignored
  eng::LogCapture log;
  bus.PostNotification("GameWin");
  bus.PostNotification("NeverRegistered");
  EXPECT_TRUE(journal.empty());
  // Zero means that the list exists but is empty, and -1 that the name never got a list. Posting
  // an unknown name does not create one, as Names() shows.
  EXPECT_EQ(bus.HandlerCount("GameWin"), 0);
  EXPECT_EQ(bus.HandlerCount("NeverRegistered"), -1);
  EXPECT_EQ(bus.Names(), (Calls{"GameWin"}));
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(NotificationMgrTest, AHandlerAddedDuringAPlainPostRunsInThatPost) {
  bus.RegisterNotification("GameStart", {&a, "adds c", [&](NotificationArgs*) {
                                           journal.push_back("a");
                                           // Appends c behind b while the walk is still at the
                                           // first entry. The walk reaches the new tail, so c runs
                                           // last in the same post.
                                           bus.RegisterNotification("GameStart", HandlerOf(c));
                                         }});
  bus.RegisterNotification("GameStart", HandlerOf(b));
  bus.PostNotification("GameStart");
  EXPECT_EQ(journal, (Calls{"a", "b", "c"}));
}

// The plain post indexes the live list: removing the current entry moves the
// next one into its place, and the walk steps over it.
TEST_F(NotificationMgrTest, RemovingTheCurrentHandlerDuringAPlainPostSkipsTheNextOne) {
  NotificationDelegate self{&a, "removes itself", nullptr};
  self = {&a, "removes itself", [&](NotificationArgs*) {
            journal.push_back("a");
            // At index 0 the list [a, b, c] becomes [b, c]. The walk goes on at index 1, which is
            // now c, so b misses this post.
            bus.UnRegisterNotification({&a, "removes itself", nullptr});
          }};
  bus.RegisterNotification("GameStart", self);
  bus.RegisterNotification("GameStart", HandlerOf(b));
  bus.RegisterNotification("GameStart", HandlerOf(c));
  bus.PostNotification("GameStart");
  EXPECT_EQ(journal, (Calls{"a", "c"}));
}

TEST_F(NotificationMgrTest, AChangeDuringAnArgumentPostEndsItWithAnError) {
  bus.RegisterNotification("SetMagazine", {&a, "adds c", [&](NotificationArgs*) {
                                             journal.push_back("a");
                                             // The change is noticed once this handler returns, so
                                             // neither b nor the new c is called in this post.
                                             bus.RegisterNotification("SetMagazine", HandlerOf(c));
                                           }});
  bus.RegisterNotification("SetMagazine", HandlerOf(b));
  eng::LogCapture log;
  bus.PostNotificationWithArgs("SetMagazine", 1.5f);
  EXPECT_EQ(journal, (Calls{"a"}));
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, eng::LogLevel::Error);
  EXPECT_EQ(log.Lines()[0].text,
            "NotificationMgr: the handlers of \"SetMagazine\" changed during a post with arguments; the post ends here");

  // The list kept the change; an unchanged walk then runs everyone.
  journal.clear();
  // Removes the handler that alters the list, which leaves b and c in that order for an
  // undisturbed post.
  bus.UnRegisterNotification({&a, "adds c", nullptr});
  bus.PostNotificationWithArgs("SetMagazine", 1.5f);
  EXPECT_EQ(journal, (Calls{"b:SetMagazine", "c:SetMagazine"}));
}

TEST_F(NotificationMgrTest, SuccessivePostsReuseOneClearedRecord) {
  // The tests compare with the starting count, so they do not depend on how many records the bus
  // prepares in advance.
  const std::size_t ready = bus.CachedArgsCount();
  NotificationArgs& first = bus.GetArgsCache();
  first.NotificationName = "InitMgz";
  // Gives the record a parameter, so that the zero count further down proves it was cleared.
  first.Add(uint32_t{30});
  bus.PostNotification(first);
  bus.PutArgsCache(first);
  bus.PutArgsCache(first);  // a second put must not hand it out twice
  EXPECT_EQ(bus.CachedArgsCount(), ready);

  NotificationArgs& second = bus.GetArgsCache();
  // The record just put back is the next one lent out: same address, but with its name and
  // parameters emptied.
  EXPECT_EQ(&second, &first);
  EXPECT_EQ(second.NotificationName, "");
  EXPECT_EQ(second.ParamCount(), 0u);
  EXPECT_NE(&bus.GetArgsCache(), &second);  // it is handed out: the next one is another
}

TEST_F(NotificationMgrTest, NestedArgumentPostsGetTheirOwnRecords) {
  const std::size_t ready = bus.CachedArgsCount();
  std::vector<int> outerSeen;
  int innerSeen = 0;
  // Reads 3, then posts a second notification while the outer record is still in use. If both
  // posts shared one record, b would read 7 afterwards instead of 3.
  bus.RegisterNotification("StartBulletTime", {&a, "posts inner", [&](NotificationArgs* args) {
                                                 outerSeen.push_back(args->Param<int32_t>(0));
                                                 bus.PostNotificationWithArgs("RefreshUIValue", int32_t{7});
                                               }});
  bus.RegisterNotification("StartBulletTime", {&b, "reads", [&](NotificationArgs* args) {
                                                 outerSeen.push_back(args->Param<int32_t>(0));
                                               }});
  bus.RegisterNotification("RefreshUIValue", {&c, "inner", [&](NotificationArgs* args) {
                                                innerSeen = args->Param<int32_t>(0);
                                              }});
  bus.PostNotificationWithArgs("StartBulletTime", int32_t{3});
  EXPECT_EQ(outerSeen, (std::vector<int>{3, 3}));
  EXPECT_EQ(innerSeen, 7);
  // Both records are back once the outer post has returned.
  EXPECT_EQ(bus.CachedArgsCount(), ready);
}

TEST_F(NotificationMgrTest, AThrowingHandlerEndsThePostAndKeepsTheRecordOutOfTheCache) {
  const std::size_t ready = bus.CachedArgsCount();
  bus.RegisterNotification("GetReward", {&a, "throws", [](NotificationArgs*) { throw std::runtime_error("bad"); }});
  bus.RegisterNotification("GetReward", HandlerOf(b));
  EXPECT_THROW(bus.PostNotificationWithArgs("GetReward", "100"), std::runtime_error);
  EXPECT_TRUE(journal.empty());
  // The exception leaves the post before its record is returned, so the cache is one short. This
  // needs at least one record at the start, because ready - 1 would wrap around at zero.
  EXPECT_EQ(bus.CachedArgsCount(), ready - 1);
  // A plain post lets the exception through as well, and b is again not reached.
  EXPECT_THROW(bus.PostNotification("GetReward"), std::runtime_error);
  EXPECT_TRUE(journal.empty());
}

TEST_F(NotificationMgrTest, CountsEveryPostByNameListenedToOrNot) {
  bus.RegisterNotification("GameWin", HandlerOf(a));
  bus.PostNotification("GameWin");
  bus.PostNotification("GameWin");
  // Has no handler, yet is counted, and lands in the same table as the plain posts.
  bus.PostNotificationWithArgs("EnemyDead", true);
  bus.PostNotification("Nobody");
  EXPECT_EQ(bus.postedCounts(), (nlohmann::json{{"GameWin", 2}, {"EnemyDead", 1}, {"Nobody", 1}}));
  bus.Reset();
  // An empty JSON object is not equal to JSON null, so the counts must remain an object after a
  // reset.
  EXPECT_EQ(bus.postedCounts(), nlohmann::json::object());
}

// A fight posts names for the first time (the first lock-on, the first
// grenade) and nests posts a few deep (a kill's gold finishing a task): none
// of that may allocate, whether the bus is new or was reset.
TEST_F(NotificationMgrTest, FirstPostsOfTheGamesNamesAndNestedPostsAllocateNothing) {
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    int depth = 0;
    // Null arguments from the plain posts do not nest. The post with 0 raises depth to 1 and posts
    // again, and so on until depth reaches 6 and the chain ends, with six argument posts open at
    // once.
    auto nest = [&](NotificationArgs* args) {
      if (args && ++depth < 6) bus.PostNotificationWithArgs(Notifications::Start_Skill_LockAndKill, int32_t{depth});
    };
    bus.RegisterNotification(Notifications::Start_Skill_LockAndKill, {&a, "nests", nest});
    // Taken after the registration, so that only the posts are measured.
    const std::uint64_t before = eng::HeapCount::Allocations();
    for (const char* name : Notifications::All) bus.PostNotification(name);
    bus.PostNotificationWithArgs(Notifications::Start_Skill_LockAndKill, int32_t{0});
    EXPECT_EQ(eng::HeapCount::Allocations() - before, 0u);
    EXPECT_EQ(depth, 6);
    // One plain post from the loop over All, the outer argument post and five nested ones make 7.
    EXPECT_EQ(bus.postedCounts().value(Notifications::Start_Skill_LockAndKill, 0), 7);
    // Clears the counts too; otherwise the second round would end at 14 instead of 7.
    bus.Reset();
  }
}

}  // namespace
}  // namespace qb
