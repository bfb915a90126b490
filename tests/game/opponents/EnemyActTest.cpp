/*
 * Runs enemies that carry a behaviour record in a real frame loop and checks where the behaviour
 * has put them at given moments. MakeActor ties a record to a new enemy, and RunActed then steps
 * frames on the behaviour's own clock, which starts when the soldier reaches the action point. Its
 * times therefore count from that start and add up over a test: RunActed(0.4f) followed by
 * RunActed(0.6f) ends 0.6 s in, not 1.0 s. Successive calls in one test must use growing times.
 * The route tests build on the same helpers with a four-point path.
 */
#include "tests/game/opponents/EnemyTestSupport.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <memory>

namespace qb {
namespace {

using test::EnemyFixture;

// Enemies with a behaviour record, the soldier standing on their action
// point (the origin) unless a test walks him there later. Their weapons are
// left out (the stop flag keeps the attack quiet); what is watched is where
// the behaviour puts the enemy and when.
class EnemyActTest : public EnemyFixture {
 protected:
  eng::Transform* Point(const std::string& name, glm::vec3 at) {
    eng::GameObject* go = eng::GameObject::Create(name);
    go->transform()->set_position(at);
    return go->transform();
  }

  // Fills in an action point at the origin only when the record has none, so a test that needs a
  // record without one has to build its actor by hand. The record and the stop flag are set before
  // InitEnemyAct, which reads the record. The record stays shared with the test, so changes made
  // by the behaviour show in the test's own pointer.
  template <class R>
  EnemyAct* MakeActor(std::shared_ptr<R> record, glm::vec3 at = {0, 0, 10}) {
    if (!record->actionPoint) record->actionPoint = Point("ActionPoint", {0, 0, 0});
    MakeEnemy(at);
    enemy->my_StopAction = true;
    act = root->AddComponent<EnemyAct>();
    act->actData = record;
    act->InitEnemyAct();
    return act;
  }

  // Runs until `seconds` of game time after the soldier reached the point,
  // calling `each` every frame with that time.
  void RunActed(float seconds, const std::function<void(float)>& each = {}) {
    // The loop also waits for startAction, so it covers the time before the soldier arrives. The
    // limit of 3600 frames, a minute at 60 frames a second, turns a behaviour that never starts or
    // a clock that stands still into a failure instead of a hang.
    for (int frames = 0; !act->startAction || act->ActedFor() < seconds; ++frames) {
      if (frames > 60 * 60) {
        ADD_FAILURE() << "never reached " << seconds << " s of acting";
        return;
      }
      engine.RunFrame();
      // Frames before the start are not passed on, because ActedFor has no meaning for the test
      // until then.
      if (each && act->startAction) each(act->ActedFor());
    }
  }
  glm::vec3 Pos() const { return root->transform()->position(); }

  EnemyAct* act = nullptr;
  static constexpr float kFrame = 1.0f / 60.0f;
};

TEST_F(EnemyActTest, ACrouchingEnemyWaitsForTheSoldierThenRisesAndDucksOnItsPeriod) {
  auto record = std::make_shared<EnemySquatDownData>();
  record->actType = EnemyActType::SquatDown;
  record->actionTime = 1;
  record->loopTime = 2;
  record->grenade = true;
  soldier->transform()->set_position({0, 0, -20});
  MakeActor(record, {0, 0, 10});
  // Hiding lowers the enemy by 2 units from where it was placed, here from 0 to -2, before the
  // soldier is anywhere near.
  EXPECT_NEAR(Pos().y, -2.0f, 1e-4f) << "hidden behind cover from the start";
  RunSeconds(2);
  EXPECT_FALSE(act->startAction);
  EXPECT_FALSE(act->isSquatDown);
  EXPECT_EQ(EnemyStats::Get().woken, 0);
  // Half a unit beside the point is near enough to count as reached, while the 20 units before
  // were not.
  soldier->transform()->set_position({0.5f, 0, 0});

  std::vector<std::pair<float, bool>> flips;
  bool last = act->isSquatDown;
  int grenadesAtSecondRise = -1;
  // isSquatDown is true while the enemy is up, despite its name. It first flips after actionTime
  // (1 s) and then every two loopTimes (4 s), which gives 1, 5, 9 and 13 s. The grenade count is
  // taken at the third flip, the second rise, to show that the throw belongs to the first one.
  RunActed(13.5f, [&](float t) {
    if (act->isSquatDown != last) {
      last = act->isSquatDown;
      flips.emplace_back(t, last);
      if (flips.size() == 3) grenadesAtSecondRise = grenadesPosted;
    }
  });
  const std::vector<std::pair<float, bool>> expected = {{1, true}, {5, false}, {9, true}, {13, false}};
  ASSERT_EQ(flips.size(), expected.size());
  for (std::size_t i = 0; i < flips.size(); ++i) {
    // Each flip may come up to a frame late, and the next period counts from it.
    EXPECT_NEAR(flips[i].first, expected[i].first, (i + 1.5f) * kFrame) << "flip " << i;
    EXPECT_EQ(flips[i].second, expected[i].second) << "flip " << i;
  }
  EXPECT_EQ(grenadesAtSecondRise, 1) << "the grenade leaves after the first rise";
  EXPECT_EQ(grenadesPosted, 1) << "and never again";
  // The throw uses up the flag in the shared record, which is why the second rise at 9 s posts
  // nothing.
  EXPECT_FALSE(record->grenade);
  EXPECT_TRUE(act->grenade.get());
  EXPECT_EQ(EnemyStats::Get().woken, 1);
  EXPECT_EQ(EnemyStats::Get().acting, 1);
}

TEST_F(EnemyActTest, ARisingEnemyReachesItsCoverTopInHalfASecondAndSinksAsFast) {
  auto record = std::make_shared<EnemySquatDownData>();
  record->actType = EnemyActType::SquatDown;
  record->loopTime = 1;
  MakeActor(record, {3, 0.5f, 10});
  // The enemy starts at 0.5 - 2 = -1.5 and climbs 2 units in 0.5 s, so after 0.25 s it is near
  // -0.5. The tolerance of 0.15 covers about two frames at 4 units a second.
  RunActed(0.25f + kFrame);
  EXPECT_NEAR(Pos().y, -0.5f, 0.15f) << "half way up, at an even pace";
  RunActed(0.6f);
  EXPECT_NEAR(Pos().y, 0.5f, 1e-3f);
  EXPECT_NEAR(Pos().x, 3.0f, 1e-3f);
  // With loopTime 1 it ducks at 2 s and needs half a second to sink, so by 2.6 s it is back at
  // -1.5.
  RunActed(2.6f);
  EXPECT_NEAR(Pos().y, -1.5f, 1e-3f);
}

TEST_F(EnemyActTest, ALeaningEnemyTiltsToItsSideAndBackOnItsPeriod) {
  for (EnemyShowType side : {EnemyShowType::Left, EnemyShowType::Right}) {
    SCOPED_TRACE(side == EnemyShowType::Left ? "left" : "right");
    auto record = std::make_shared<EnemyHeadOutData>();
    record->actType = EnemyActType::HeadOut;
    record->showType = side;
    record->actionTime = 0.5f;
    record->loopTime = 1;
    MakeActor(record, {4, 0, 10});
    EXPECT_FLOAT_EQ(act->angle, side == EnemyShowType::Right ? -30.0f : 30.0f);
    // The lean begins at actionTime (0.5 s) and flips every two loopTimes after that: back at 2.5
    // s and out again at 4.5 s. The checks sit 0.1 s to either side of the flips, and those at 1.2
    // and 3.1 s leave the tilt time to finish.
    RunActed(0.4f);
    EXPECT_FALSE(act->isHeadOut);
    RunActed(0.6f);
    EXPECT_TRUE(act->isHeadOut);
    RunActed(1.2f);
    const glm::vec3 up = root->transform()->up();
    // The tilt is about the enemy's own forward axis: its right axis keeps
    // its heading and only its up axis leans over to one side.
    const glm::vec3 right = glm::normalize(root->transform()->right() * glm::vec3(1, 0, 1));
    EXPECT_NEAR(root->transform()->forward().y, 0.0f, 1e-4f);
    EXPECT_NEAR(std::acos(std::clamp(up.y, -1.0f, 1.0f)), glm::radians(30.0f), 1e-3f);
    // A tilt of 30 degrees gives the up axis a sideways part of sin 30 = 0.5, negative towards the
    // enemy's left.
    EXPECT_NEAR(glm::dot(up, right), side == EnemyShowType::Left ? -0.5f : 0.5f, 1e-3f);
    RunActed(2.6f);
    EXPECT_FALSE(act->isHeadOut);
    RunActed(3.1f);
    EXPECT_NEAR(root->transform()->up().y, 1.0f, 1e-4f) << "upright again";
    RunActed(4.6f);
    EXPECT_TRUE(act->isHeadOut);
    // The frame after Destroy clears the old enemy away before the next round makes its own.
    eng::Destroy(root);
    engine.RunFrame();
  }
}

TEST_F(EnemyActTest, AThreePointPatrolWalksToTheAttackPointStopsToShootAndGoesOn) {
  auto record = std::make_shared<EnemyPatrolData>();
  record->actType = EnemyActType::Patrol;
  record->patroltype = PatrolType::ThreePoint;
  record->pointA = Point("A", {-6, 0, 10});
  record->pointAtk = Point("Atk", {0, 0, 10});
  record->pointB = Point("B", {6, 0, 10});
  // The starting place is well off the route on purpose: the samples only fit if the behaviour
  // puts the enemy on A when it starts.
  MakeActor(record, {20, 0, 20});
  // Time after the start, where the enemy is and whether it may fire.
  struct Sample {
    float t;
    float x;
    bool fire;
  };
  // Each leg is 6 units at 4 units a second, so 1.5 s, and each stop at the attack point lasts 3
  // s. The enemy arrives at 1.5 s, leaves at 4.5 s, turns at B at 6 s, is back at the attack point
  // from 7.5 to 10.5 s and turns at A at 12 s. The samples at 4.4 and 10.4 s catch the end of a
  // stop.
  const std::vector<Sample> samples = {
      {0.75f, -3, false}, {2.0f, 0, true},  {4.4f, 0, true},   {5.25f, 3, false}, {6.75f, 3, false},
      {8.0f, 0, true},    {10.4f, 0, true}, {11.25f, -3, false}, {12.75f, -3, false},
  };
  for (const Sample& s : samples) {
    RunActed(s.t);
    SCOPED_TRACE(s.t);
    EXPECT_NEAR(Pos().x, s.x, 0.15f);
    EXPECT_NEAR(Pos().z, 10.0f, 1e-3f);
    EXPECT_EQ(attack->allowEnemyFire, s.fire);
  }
}

// A route P0..P3 ten units apart along x, the enemy starting on P0.
class RoutePatrolTest : public EnemyActTest {
 protected:
  // The numbers in attackAt are indices into the path, so attack points are the same transforms as
  // path points. A speed of 0 leaves the default walk in place.
  std::shared_ptr<EnemyPatrolData> Route(PatrolType type, std::vector<int> attackAt, float speed) {
    auto record = std::make_shared<EnemyPatrolData>();
    record->actType = EnemyActType::Patrol;
    record->patroltype = type;
    record->patrolSpeed = speed;
    for (int i = 0; i < 4; ++i) record->pathPoints.emplace_back(Point("P" + std::to_string(i), {10.0f * i, 0, 10}));
    for (int i : attackAt) record->atkPoints.push_back(record->pathPoints[i]);
    return record;
  }
  // Where the enemy stood each time it stopped to shoot (x), in order.
  std::vector<int> StopsUntil(float seconds) {
    std::vector<int> stops;
    // Starting from the present value keeps a stop already under way from being counted as a new
    // one.
    bool firing = attack->allowEnemyFire;
    RunActed(seconds, [&](float) {
      if (attack->allowEnemyFire && !firing) stops.push_back(static_cast<int>(std::lround(Pos().x)));
      firing = attack->allowEnemyFire;
    });
    return stops;
  }
};

TEST_F(RoutePatrolTest, ALoopStopsOnThePointBeforeEachAttackPointAndWalksOnTwoSecondsLater) {
  MakeActor(Route(PatrolType::Loop, {2}, 0), {0, 0, 10});
  EXPECT_FLOAT_EQ(act->moveSpeed, 5.0f) << "no speed set keeps the walk at 5";
  // Clearing the flag here means that the true value seen at 2.2 s must come from the stop itself.
  attack->allowEnemyFire = false;
  RunActed(1.0f);
  EXPECT_NEAR(Pos().x, 5.0f, 0.2f) << "5 units a second";
  // P1 is 10 units away and reached at 2 s; the stop lasts until 4 s, and one second later the
  // enemy is at x 15.
  RunActed(2.2f);
  EXPECT_NEAR(Pos().x, 10.0f, 1e-3f);
  EXPECT_TRUE(attack->allowEnemyFire);
  RunActed(3.9f);
  EXPECT_NEAR(Pos().x, 10.0f, 1e-3f) << "still stopped";
  RunActed(5.0f);
  EXPECT_NEAR(Pos().x, 15.0f, 0.3f);
  EXPECT_FALSE(attack->allowEnemyFire);
  // P2, P3, back to P0 (30 units), P1: the loop comes round.
  const std::vector<int> stops = StopsUntil(22.0f);
  EXPECT_EQ(stops, (std::vector<int>{10})) << "once round the loop, the same stop";
  EXPECT_EQ(act->atkIndex, 0);
}

TEST_F(RoutePatrolTest, APatrolSpeedReplacesTheDefaultWalk) {
  // Half a second at 10 units a second ends midway to P1, before another point can affect the
  // walk.
  MakeActor(Route(PatrolType::Loop, {0}, 10), {0, 0, 10});
  EXPECT_FLOAT_EQ(act->moveSpeed, 10.0f);
  RunActed(0.5f);
  EXPECT_NEAR(Pos().x, 5.0f, 0.3f);
}

TEST_F(RoutePatrolTest, APingPongPatrolTurnsAtTheEndAndStopsOnTheWayBackToo) {
  MakeActor(Route(PatrolType::PingPong, {2, 1}, 10), {0, 0, 10});
  float farthest = 0;
  std::vector<int> stops;
  bool firing = attack->allowEnemyFire = false;
  // Stops are gathered by hand here, since the farthest point has to be measured in the same pass.
  RunActed(16.0f, [&](float) {
    farthest = std::max(farthest, Pos().x);
    if (attack->allowEnemyFire && !firing) stops.push_back(static_cast<int>(std::lround(Pos().x)));
    firing = attack->allowEnemyFire;
  });
  EXPECT_NEAR(farthest, 30.0f, 1e-3f) << "reaches the far end and no further";
  ASSERT_GE(stops.size(), 2u);
  EXPECT_EQ(stops[0], 10) << "out: the point before the first attack point";
  EXPECT_EQ(stops[1], 20) << "out: the point before the second";
  EXPECT_GT(Pos().x, -1e-3f);
  // There is no point before P0, so the walk back must not still be on with the index at 0.
  EXPECT_FALSE(act->pingpongback && act->pathIndex == 0);
}

TEST_F(RoutePatrolTest, APingPongWalksBackToTheStartAndOutAgain) {
  MakeActor(Route(PatrolType::PingPong, {3}, 10), {0, 0, 10});
  std::vector<float> turns;
  float lastX = Pos().x;
  float dir = 0;
  RunActed(12.0f, [&](float) {
    const float dx = Pos().x - lastX;
    // Frames without movement are skipped and keep the last direction, so a stop to shoot is not
    // taken for a turn. When the direction does change, lastX is the turning point itself. Out and
    // back take 6 s of walking, which leaves half of the 12 s for stops and the new way out.
    if (std::abs(dx) > 1e-4f) {
      const float d = dx > 0 ? 1.0f : -1.0f;
      if (dir != 0 && d != dir) turns.push_back(lastX);
      dir = d;
    }
    lastX = Pos().x;
  });
  ASSERT_GE(turns.size(), 2u);
  EXPECT_NEAR(turns[0], 30.0f, 1e-3f);
  EXPECT_NEAR(turns[1], 0.0f, 1e-3f);
}

TEST_F(EnemyActTest, RollingAndSwimmingEnemiesMoveOutOnceThenFaceTheSoldier) {
  for (EnemyActType type : {EnemyActType::RollOut, EnemyActType::Swim}) {
    SCOPED_TRACE(type == EnemyActType::Swim ? "swim" : "roll");
    auto record = std::make_shared<EnemyRollOutData>();
    record->actType = type;
    record->actionTime = 0.5f;
    record->grenade = true;
    grenadesPosted = 0;
    MakeActor(record, {10, 0, 10});
    // Turning the enemy after InitEnemyAct shows that the 5 units follow the way it faces when it
    // moves, not a direction fixed at the start. The forward axis is kept now because the enemy
    // later turns to the soldier.
    root->transform()->set_rotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    const glm::vec3 start = Pos();
    const glm::vec3 forward = root->transform()->forward();
    RunActed(0.45f);
    EXPECT_NEAR(glm::distance(Pos(), start), 0.0f, 1e-4f);
    RunActed(1.6f);
    EXPECT_NEAR(glm::distance(Pos(), start + 5.0f * forward), 0.0f, 1e-3f);
    EXPECT_EQ(grenadesPosted, 1);
    RunActed(4.0f);
    EXPECT_NEAR(glm::distance(Pos(), start + 5.0f * forward), 0.0f, 1e-3f) << "moves out once";
    EXPECT_EQ(grenadesPosted, 1);
    // The soldier is at the origin, so the negated position, flattened to the ground, points at
    // him.
    const glm::vec3 toSoldier = glm::normalize(-Pos() * glm::vec3(1, 0, 1));
    EXPECT_GT(glm::dot(root->transform()->forward(), toSoldier), 0.99f) << "faces the soldier";
    EXPECT_TRUE(type == EnemyActType::Swim ? act->isSwim : act->isRoll);
    eng::Destroy(root);
    engine.RunFrame();
  }
}

TEST_F(EnemyActTest, AStandingEnemyFacesTheSoldierAndThrowsOnlyWithAnActionPoint) {
  for (bool withPoint : {true, false}) {
    SCOPED_TRACE(withPoint);
    auto record = std::make_shared<EnemyActionData>();
    record->grenade = true;
    grenadesPosted = 0;
    if (withPoint) {
      MakeActor(record, {10, 0, 10});
    } else {
      // MakeActor would supply the missing action point, so this branch repeats its steps without
      // that one.
      MakeEnemy({10, 0, 10});
      enemy->my_StopAction = true;
      act = root->AddComponent<EnemyAct>();
      act->actData = record;
      act->InitEnemyAct();
    }
    // Counting frames ends the loop even if startAction never comes up, which RunActed would
    // report as a failure.
    for (int i = 0; i < 30; ++i) engine.RunFrame();
    const glm::vec3 toSoldier = glm::normalize(-Pos() * glm::vec3(1, 0, 1));
    EXPECT_GT(glm::dot(root->transform()->forward(), toSoldier), 0.999f);
    EXPECT_EQ(grenadesPosted, withPoint ? 1 : 0);
    eng::Destroy(root);
    engine.RunFrame();
  }
}

TEST_F(EnemyActTest, ADeadEnemyStopsWhereItFell) {
  auto record = std::make_shared<EnemyPatrolData>();
  record->actType = EnemyActType::Patrol;
  record->patroltype = PatrolType::ThreePoint;
  record->pointA = Point("A", {-6, 0, 10});
  record->pointAtk = Point("Atk", {0, 0, 10});
  record->pointB = Point("B", {6, 0, 10});
  MakeActor(record, {-6, 0, 10});
  RunActed(0.75f);
  enemy->enemyAlive = false;
  engine.RunFrame();
  const glm::vec3 fell = Pos();
  // Alive, the enemy would have reached B by 6 s. RunActed can only get there because the acting
  // clock goes on after death.
  RunActed(6.0f);
  EXPECT_NEAR(glm::distance(Pos(), fell), 0.0f, 1e-4f);
}

}  // namespace
}  // namespace qb
