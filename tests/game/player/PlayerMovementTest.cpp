/*
 * Walks the fixture soldier along pieces built by hand and checks how fast he goes, how he turns
 * and what stops him. MakePiece turns a list of points into a piece, Stand puts a new soldier on
 * it, and the engine's frames then do the walking, 60 of them to a second. Results are read back
 * from his x position, the walk's path index and the notifications posted on the way. The time
 * scale, the pause flag and the notifications are shared through singletons, so a test that slows
 * or pauses the game sets it back itself.
 */
#include "game/player/PlayerMovement.h"

#include "tests/game/player/PlayerTestSupport.h"

#include "game/core/services/StateTool.h"
#include "game/core/services/TimeScaleMgr.h"
#include "game/player/PlayerAnimation.h"
#include "game/player/PlayerState.h"

#include "engine/anim/Animation.h"
#include "engine/input/InputState.h"
#include "engine/input/ScriptedInput.h"

#include <glm/gtc/quaternion.hpp>

namespace qb {
namespace {

// One stop on the path, with defaults for a plain point, so that a test names just what it is
// about: {{10, 0, 0}} is a point at x = 10, facing +x, walked to at 10 a second.
struct Point {
  glm::vec3 position;
  float headingDegrees = 90;  // about y; 90 faces +x
  float moveSpeed = 10;
  TimeScaleType scaleType = TimeScaleType::NONE;
  int enemyCount = 0;
  bool isStart = false;
};

// The soldier from the fixtures on a piece built here, with no level builder:
// the walk alone.
class WalkTest : public test::PlayerTest {
 protected:
  // Builds the named children of a piece and its path. The points are stored in list order, so a
  // point's place in the list is the pathIndex and the curPathWay index the tests use.
  MapRoot* MakePiece(const std::vector<Point>& points) {
    eng::GameObject* root = eng::GameObject::Create("Piece");
    for (const char* name : {"Map", "MapEnter"}) eng::GameObject::Create(name, root->transform());
    eng::GameObject* exit = eng::GameObject::Create("Exit", root->transform());
    eng::GameObject* path = eng::GameObject::Create("Path", root->transform());
    auto* way = path->AddComponent<PathWay>();
    int k = 0;
    for (const Point& p : points) {
      eng::GameObject* object = eng::GameObject::Create("P" + std::to_string(k++), path->transform());
      object->transform()->set_position(p.position);
      // A turn of 90 degrees about y brings the forward direction from +z round to +x, which is
      // why 90 is the default heading on paths that run along x.
      object->transform()->set_rotation(glm::angleAxis(glm::radians(p.headingDegrees), glm::vec3(0, 1, 0)));
      auto* point = object->AddComponent<PathPoint>();
      point->moveSpeed = p.moveSpeed;
      point->scaleType = p.scaleType;
      point->enemyCount = p.enemyCount;
      point->isStart = p.isStart;
      way->pathWayArray.emplace_back(point);
    }
    // Added last, when the children and the filled path are already there for it.
    auto* piece = root->AddComponent<MapRoot>();
    piece->mapExit = exit->transform();
    return piece;
  }

  // The soldier standing on the origin facing +x, put on `piece`.
  void Stand(MapRoot* piece, float speedBase = 1) {
    // A test that has filled the level table itself keeps its rows; otherwise one plain level is
    // enough for the walk.
    if (Struct_Level::Count() == 0) SetLevels(test::PlayerLevelRow(1, "Walk"));
    GameMgr::Instance()->set_IsHome(false);  // a level, not the home screen's pause
    soldier = eng::Instantiate(eng::Resources::Load<eng::GameObject>("Prefabs/Player/Soldier"));
    walk = soldier->GetComponent<PlayerMovement>();
    status = soldier->GetComponent<PlayerStatusInfo>();
    walk->speedBase = speedBase;
    soldier->transform()->set_rotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    walk->CurMap = piece;
    // Must come after the piece and the rotation are set: the speed comes from the piece's first
    // point, and the turn rate from the angle between the soldier's heading and that point's.
    walk->InitPlayerMovemet();
    StateTool::AddState(status->playerState, PlayerState::SEARCH_ROAD);
  }

  float SwaySpeed() { return (*soldier->GetComponent<eng::Animation>())["player_walk"]->speed; }
  float X() const { return soldier->transform()->position().x; }
};

// The sway clip runs at a sixth of the walking speed, so it plays at its natural rate at 6 units a
// second. The first case walks 1.5 * 10 = 15 a second and sways at 15 / 6 = 2.5.
TEST_F(WalkTest, ThePointSpeedTimesTheSpeedFactorIsTheWalkAndPacesTheSway) {
  struct Case {
    float speedBase;
    float moveSpeed;
    float walked;  // units per second
  };
  for (const Case& c : {Case{1.5f, 10, 15}, Case{1, 8, 8}, Case{0, 10, 10} /* no factor means 1 */}) {
    MapRoot* piece = MakePiece({{{100, 0, 0}, 90, c.moveSpeed}});
    Stand(piece, c.speedBase);
    // Stand sets the factor on a soldier who already exists, so Awake is run again to take it in,
    // and the init has to follow for curSpeed to be worked out anew.
    soldier->GetComponent<PlayerMovement>()->Awake();  // as when created with that factor
    walk->InitPlayerMovemet();
    EXPECT_FLOAT_EQ(walk->curSpeed, c.walked);
    EXPECT_FLOAT_EQ(SwaySpeed(), c.walked / 6);
    engine.RunFrames(60);
    EXPECT_NEAR(X(), c.walked, 0.3f) << "factor " << c.speedBase;
    // Both go before the next case, which builds its own pair and starts again from x = 0.
    eng::Destroy(soldier);
    eng::Destroy(piece->gameObject());
  }
}

// Sixty frames are a second of real time but 0.1 s of game time at this scale, so 10 units a
// second covers 1 unit.
TEST_F(WalkTest, SlowMotionSlowsTheWalk) {
  MapRoot* piece = MakePiece({{{100, 0, 0}, 90, 10}});
  Stand(piece);
  TimeScaleMgr::SetTimeScale(0.1f);
  engine.RunFrames(60);
  TimeScaleMgr::SetTimeScaleNormal();
  EXPECT_NEAR(X(), 1.0f, 0.1f);
}

// The turn rate is the angle over the time of the leg: 90 / (20 / 10) = 45 degrees a second.
TEST_F(WalkTest, TheTurnIsSpreadOverTheLegAndEndsOnArrival) {
  // 20 units at 10 a second, turning from +x to +z: 90 degrees over 2 s.
  MapRoot* piece = MakePiece({{{20, 0, 0}, 0, 10}, {{40, 0, 0}, 0, 10}});
  Stand(piece);
  EXPECT_NEAR(walk->curRotateSpeed, 45.0f, 1e-3);
  auto heading = [this] {
    const glm::vec3 f = soldier->transform()->forward();
    return glm::degrees(std::atan2(f.x, f.z));
  };
  engine.RunFrames(60);  // half way
  EXPECT_NEAR(X(), 10.0f, 0.2f);
  EXPECT_NEAR(heading(), 45.0f, 1.5f);
  // 120 frames are the whole 2 s of the leg. The 0.11 allowed at the end is less than one frame's
  // step of 10 / 60 = 0.17 units.
  ASSERT_TRUE(RunUntil([this] { return walk->pathIndex == 1; }, 120));
  EXPECT_NEAR(heading(), 0.0f, 1.0f);
  EXPECT_NEAR(X(), 20.0f, 0.11f);
}

TEST_F(WalkTest, TheLaterOfTwoStartPointsIsWhereTheSoldierStarts) {
  MapRoot* piece = MakePiece({{{-30, 0, 0}, 90, 10, TimeScaleType::NONE, 0, true},
                              {{-20, 0, 0}, 90, 10, TimeScaleType::NONE, 0, true},
                              {{0, 0, 0}}});
  Stand(piece);
  EXPECT_EQ(walk->playerSpawnPoint.get(), walk->curPathWay[1]->transform());
  walk->SpawnPlayer();
  EXPECT_FLOAT_EQ(X(), -20.0f);
  EXPECT_EQ(walk->pathIndex, 0);  // the walk still heads for the first point

  // The debug index overrides the start flags: point 2 is not marked as a start, yet it becomes
  // both the spawn point and the point walked to.
  walk->pathDebug = true;
  walk->debugIndex = 2;
  walk->InitPlayerMovemet();
  EXPECT_EQ(walk->pathIndex, 2);
  EXPECT_EQ(walk->playerSpawnPoint.get(), walk->curPathWay[2]->transform());
}

TEST_F(WalkTest, AFightStopHoldsTheSoldierUntilNoEnemiesLeft) {
  test::PostLog log;
  log.Watch({Notifications::StartBulletTime, Notifications::EndBulletTime});
  // At 30 a second the points lie 5 units or 10 frames apart, so 60 frames are ample for each wait
  // below.
  MapRoot* piece = MakePiece({{{5, 0, 0}, 90, 30, TimeScaleType::ON, 3},
                              {{10, 0, 0}, 90, 30, TimeScaleType::OFF},
                              {{15, 0, 0}, 90, 30, TimeScaleType::ON, 0},
                              {{40, 0, 0}}});
  Stand(piece);
  ASSERT_TRUE(RunUntil([&] { return log.count[Notifications::StartBulletTime] == 1; }, 60));
  EXPECT_EQ(log.lastInt[Notifications::StartBulletTime], 3);
  EXPECT_FALSE(walk->allowMove);
  EXPECT_FALSE(soldier->GetComponent<eng::Animation>()->isPlaying());
  const float stoodAt = X();
  // Two seconds pass without a step, so the stop does not run out by itself; the notification is
  // what ends it.
  engine.RunFrames(120);
  EXPECT_FLOAT_EQ(X(), stoodAt);

  NotificationMgr::Instance().PostNotification(Notifications::NoEnemiesLeft);
  ASSERT_TRUE(RunUntil([&] { return log.count[Notifications::EndBulletTime] == 1; }, 60));
  EXPECT_TRUE(soldier->GetComponent<eng::Animation>()->isPlaying());
  // A stop that asks for no kills would never end; it waits for one.
  ASSERT_TRUE(RunUntil([&] { return log.count[Notifications::StartBulletTime] == 2; }, 60));
  EXPECT_EQ(log.lastInt[Notifications::StartBulletTime], 1);
}

// Checks death, pause and the level's end one at a time. At 60 a second each frame is a whole
// unit, so a single frame of walking let through would show in X().
TEST_F(WalkTest, TheControllerWalksOnlyALivingSoldierWhoseActionsRun) {
  MapRoot* piece = MakePiece({{{100, 0, 0}, 90, 60}});
  Stand(piece);
  auto* controller = soldier->GetComponent<PlayerController>();
  ASSERT_TRUE(controller);
  engine.RunFrames(2);
  float at = X();
  ASSERT_GT(at, 0.0f);

  status->playerAlive = false;
  engine.RunFrames(5);
  EXPECT_FLOAT_EQ(X(), at);
  status->playerAlive = true;

  GameMgr::Instance()->set_IsGamePause(true);
  engine.RunFrames(5);
  EXPECT_FLOAT_EQ(X(), at);
  GameMgr::Instance()->set_IsGamePause(false);

  engine.RunFrames(5);
  EXPECT_GT(X(), at);
  at = X();
  // The soldier is alive and the game unpaused here, so it is the level's end alone that holds
  // him.
  NotificationMgr::Instance().PostNotification(Notifications::GameWin);
  EXPECT_EQ(status->playerState, 0);
  EXPECT_TRUE(status->isStopAction);
  engine.RunFrames(5);
  EXPECT_FLOAT_EQ(X(), at);
}

TEST_F(WalkTest, SwitchingViewShowsTheWeaponOrTheBody) {
  MapRoot* piece = MakePiece({{{10, 0, 0}}});
  Stand(piece);
  auto* controller = soldier->GetComponent<PlayerController>();
  controller->SwitchView(false);
  EXPECT_FALSE(controller->weaponPos->gameObject()->activeSelf());
  EXPECT_TRUE(controller->playerPos->gameObject()->activeSelf());
  controller->SwitchView(true);
  EXPECT_TRUE(controller->weaponPos->gameObject()->activeSelf());
  EXPECT_FALSE(controller->playerPos->gameObject()->activeSelf());
}

TEST_F(WalkTest, TheDevelopmentKeyEPutsTheSoldierOnTheFourthPointFromTheEnd) {
  eng::InputState input;
  eng::ScriptedInput script;
  eng::InputScope scope{input};
  // The hook and the input scope refer to the test's own locals, so frames may run just while
  // those are alive.
  engine.AddHook(eng::FramePhase::Input, [&] { script.BeginFrame(input, 1.0f / 60); });
  MapRoot* piece = MakePiece({{{10, 0, 0}}, {{20, 0, 0}}, {{30, 0, 0}}, {{40, 0, 0}}, {{50, 0, 0}}, {{60, 0, 0}}});
  Stand(piece);
  script.KeyPress(3, eng::KeyCode::E);
  engine.RunFrames(5);
  // The fourth of six points from the end has index 6 - 4 = 2 and lies at x = 30. The few frames
  // left after the key add under a unit of walking, hence the upper bound of 31.
  EXPECT_GE(walk->pathIndex, 2);
  EXPECT_GE(X(), 29.0f);  // put at 30 at once, far past where 5 frames of walking reach
  EXPECT_LE(X(), 31.0f);
}

}  // namespace
}  // namespace qb
