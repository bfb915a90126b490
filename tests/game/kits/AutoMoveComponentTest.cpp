/*
 * Movers walk along three waypoints on a headless engine, and the tests check the order of
 * targets, where a walk ends, and that movers do not disturb each other. MakeMover builds a
 * separate route for each mover, and every frame moves it towards the waypoint numbered by its
 * `i`. The component adds its start point to the end of the list, so with three waypoints index 3
 * is the start. Tests follow either `i` or the position from frame to frame.
 */
#include "game/kits/AutoMoveComponent.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <vector>

namespace qb::Palvo {
namespace {

using LoopType = AutoMoveComponent::LoopType;

// Waypoints A, B, C one unit apart in x from a mover at the origin, walked
// at 30 units a second: one leg every two frames of the headless 1/60 s step.
class AutoMoveTest : public ::testing::Test {
 protected:
  // The settings are filled in after AddComponent, so they must be complete before the first frame
  // runs. The route is an object of its own and not a child of the mover; otherwise the waypoints
  // would travel along with it.
  AutoMoveComponent* MakeMover(const std::string& name, float speed, float spacing, bool loop, LoopType type) {
    eng::GameObject* route = eng::GameObject::Create(name + "Route");
    eng::GameObject* object = eng::GameObject::Create(name);
    auto* mover = object->AddComponent<AutoMoveComponent>();
    mover->speed = speed;
    mover->IsLookAt = false;
    mover->IsLoop = loop;
    mover->loopType = type;
    for (int k = 1; k <= 3; ++k) {
      // k = 1, 2, 3 gives the names A, B, C at x = spacing, 2 * spacing and 3 * spacing.
      eng::GameObject* point = eng::GameObject::Create(std::string(1, char('A' + k - 1)), route->transform());
      point->transform()->set_position({spacing * k, 0, 0});
      mover->pointList.emplace_back(point->transform());
    }
    return mover;
  }

  // The target indices the mover heads for, frame by frame, without repeats.
  std::vector<int> Visits(AutoMoveComponent* mover, int frames) {
    std::vector<int> visits;
    for (int f = 0; f < frames; ++f) {
      engine.RunFrame();
      // A target kept for several frames is noted once. Sampling happens once a frame, so a leg
      // shorter than a frame could be missed; at 30 units a second a leg lasts two.
      if (visits.empty() || visits.back() != mover->i) visits.push_back(mover->i);
    }
    return visits;
  }

  eng::Engine engine;
};

TEST_F(AutoMoveTest, LoopTypesVisitTheWaypointsAndTheAddedStartInTheirOrder) {
  struct Case {
    const char* name;
    bool loop;
    LoopType type;
    std::vector<int> visits;  // 0..2 are A..C, 3 the start point S
  };
  // Closed goes from C to the start and round again, BackAndForth turns at C and passes B and A
  // before the start, and Replay never heads for index 3 at all.
  const Case cases[] = {
      {"once", false, LoopType::Closed, {0, 1, 2, 3}},  // 3 is reached as an index, never walked to
      {"closed", true, LoopType::Closed, {0, 1, 2, 3, 0, 1, 2, 3, 0}},
      {"backAndForth", true, LoopType::BackAndForth, {0, 1, 2, 1, 0, 3, 0, 1, 2, 1, 0, 3}},
      {"replay", true, LoopType::Replay, {0, 1, 2, 0, 1, 2, 0}},
  };
  for (const Case& c : cases) {
    AutoMoveComponent* mover = MakeMover(c.name, 30, 1, c.loop, c.type);
    std::vector<int> visits = Visits(mover, 40);
    // Forty frames give more targets than the lists hold, so the surplus is cut. Taking the
    // smaller size keeps a walk that ended early from being padded with zeros, and it then fails
    // on length.
    visits.resize(std::min(visits.size(), c.visits.size()));
    EXPECT_EQ(visits, c.visits) << c.name;
    eng::Destroy(mover->gameObject());
  }
}

TEST_F(AutoMoveTest, AWalkWithoutLoopEndsAtTheLastWaypointWithoutReturning) {
  // At 60 units a second each leg takes one frame, so 20 frames leave plenty of time to come to
  // rest.
  AutoMoveComponent* mover = MakeMover("once", 60, 1, false, LoopType::Closed);
  ASSERT_EQ(mover->pointList.size(), 3u);
  engine.RunFrames(20);
  EXPECT_EQ(mover->pointList.size(), 4u);  // the start point was added
  EXPECT_EQ(mover->pointList.back()->gameObject()->name(), "Point_0");
  EXPECT_FALSE(mover->is_walk);
  EXPECT_TRUE(mover->is_walked);
  // The walk rests at C, x = 3; a return to the added start would have ended at 0.
  EXPECT_NEAR(mover->transform()->position().x, 3.0f, 1e-4);
  // Besides clearing the state, the reset puts the mover back at its start, and `i` goes to -1,
  // before the first waypoint.
  mover->ResetData();
  EXPECT_NEAR(mover->transform()->position().x, 0.0f, 1e-4);
  EXPECT_EQ(mover->i, -1);
  EXPECT_FALSE(mover->is_walked);
}

TEST_F(AutoMoveTest, AReplayJumpsBackToTheStartInsteadOfWalking) {
  AutoMoveComponent* mover = MakeMover("replay", 30, 1, true, LoopType::Replay);
  bool jumped = false;
  float last = 0;
  for (int f = 0; f < 12; ++f) {
    engine.RunFrame();
    const float x = mover->transform()->position().x;
    // Walking covers 0.5 units a frame, so a drop from 2.5 or more to 0.01 within one frame can
    // only be a jump.
    if (last >= 2.5f && x <= 0.01f) jumped = true;  // from near C straight to S, which is 3 away
    last = x;
  }
  EXPECT_TRUE(jumped);
}

// Every mover used to share one tween id, so stopping one stopped them all.
TEST_F(AutoMoveTest, StoppingOrPausingOneMoverLeavesTheOthersWalking) {
  // At one unit a second the first waypoint, 10 units away, is not reached in the 40 frames of
  // this test. Any standstill therefore comes from Pause or Stop and not from arriving.
  AutoMoveComponent* first = MakeMover("first", 1, 10, false, LoopType::Closed);
  AutoMoveComponent* second = MakeMover("second", 1, 10, false, LoopType::Closed);
  engine.RunFrames(10);
  const float firstAt = first->transform()->position().x;
  const float secondAt = second->transform()->position().x;
  ASSERT_GT(firstAt, 0.0f);

  first->Pause();
  engine.RunFrames(10);
  EXPECT_FLOAT_EQ(first->transform()->position().x, firstAt);
  EXPECT_GT(second->transform()->position().x, secondAt);

  first->Resume();
  engine.RunFrames(10);
  EXPECT_GT(first->transform()->position().x, firstAt);

  const float secondBefore = second->transform()->position().x;
  first->Stop();
  // Stop takes effect at once, without waiting for the next frame.
  EXPECT_FALSE(first->is_walk);
  const float stoppedAt = first->transform()->position().x;
  engine.RunFrames(10);
  EXPECT_FLOAT_EQ(first->transform()->position().x, stoppedAt);
  EXPECT_GT(second->transform()->position().x, secondBefore);
  EXPECT_TRUE(second->is_walk);
}

TEST_F(AutoMoveTest, AMoverWithoutWaypointsSaysSoAndStaysPut) {
  eng::GameObject* object = eng::GameObject::Create("lonely");
  auto* mover = object->AddComponent<AutoMoveComponent>();
  // The error count belongs to the whole log, so only the difference counts. Exactly one more
  // after three frames means the mover complains once, not every frame.
  const int errors = eng::Log::ErrorCount();
  engine.RunFrames(3);
  EXPECT_EQ(eng::Log::ErrorCount(), errors + 1);
  EXPECT_FALSE(mover->is_walk);
  // No start point is added either when there is nothing to walk to.
  EXPECT_TRUE(mover->pointList.empty());
}

}  // namespace
}  // namespace qb::Palvo
