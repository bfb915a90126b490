/*
 * Runs the path preview over fixture pieces frame by frame and watches where the walker gets to
 * and which notifications it causes. The walker and its controller exist before any level is
 * built, and the tests then either build a level or hand the mover a single piece. Wins and
 * bullet-time starts are counted by two delegates that live as long as each test.
 */
#include "game/level/MapMakeCtrl.h"

#include "tests/game/level/LevelTestSupport.h"

#include "game/level/MapMakePlayerMove.h"
#include "game/level/PathPoint.h"
#include "game/level/PathWay.h"

#include "engine/core/Transform.h"

namespace qb {
namespace {

// The path preview on two fixture pieces: a walker and its controller put
// down before the level builder, as in the preview scene.
class MapMakeCtrlTest : public test::LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    SetLevels(test::LevelRow(1, "Piece,Piece", "1,1", "0,0"));
    eng::GameObject* walker = eng::GameObject::Create("Walker");
    move = walker->AddComponent<MapMakePlayerMove>();
    move->speedBase = 3;  // the preview walks at the points' own speeds
    ctrl = walker->AddComponent<MapMakeCtrl>();
    ctrl->move = move;
    // Both callbacks capture the fixture, so they have to be unregistered before it goes away. The
    // names "win" and "stop" are repeated in TearDown, which passes an empty callback, and must
    // stay the same in both places.
    NotificationMgr::Instance().RegisterNotification(
        Notifications::GameWin, NotificationDelegate(this, "win", [this](NotificationArgs*) { ++wins; }));
    NotificationMgr::Instance().RegisterNotification(
        Notifications::StartBulletTime, NotificationDelegate(this, "stop", [this](NotificationArgs*) { ++stops; }));
  }
  void TearDown() override {
    NotificationMgr::Instance().UnRegisterNotification(NotificationDelegate(this, "win", {}));
    NotificationMgr::Instance().UnRegisterNotification(NotificationDelegate(this, "stop", {}));
    LevelTest::TearDown();
  }

  MapMakePlayerMove* move = nullptr;
  MapMakeCtrl* ctrl = nullptr;
  int wins = 0;
  int stops = 0;
};

TEST_F(MapMakeCtrlTest, ThePreviewWalksEveryPieceWithoutStopsAndPostsTheWinWhileAtTheEnd) {
  MapMgr* map = Build(1);
  ASSERT_EQ(map->MapList.size(), 2u);
  RunFrames(1);
  EXPECT_FLOAT_EQ(move->curSpeed, 8.0f);
  EXPECT_NEAR(move->transform()->position().x, -30.0f, 0.2f);  // on the start point
  // The limit of 1800 frames makes a walker that gets stuck fail the test instead of hanging it.
  for (int i = 0; i < 60 * 30 && wins == 0; ++i) RunFrames(1);
  ASSERT_GT(wins, 0);
  EXPECT_EQ(stops, 0);
  EXPECT_EQ(map->curMapIndex, 1);
  const int first = wins;
  RunFrames(10);
  // The win is posted again on each frame spent at the end, so 10 more frames add exactly 10.
  EXPECT_EQ(wins, first + 10);
}

TEST_F(MapMakeCtrlTest, APointMarkedAsTheEndHoldsThePreviewBeforeIt) {
  MapMgr* map = Build(1);
  PathWay* way = map->MapList[0]->FindPathWay();
  ASSERT_TRUE(way);
  // Marked after the build but before the first frame, so the walker meets the mark on its way. It
  // then halts at point 1 while its index already names point 2.
  way->pathWayArray[2]->isEnd = true;
  RunFrames(60 * 10);
  EXPECT_EQ(move->pathIndex, 2);
  EXPECT_NEAR(move->transform()->position().x, way->pathWayArray[1]->transform()->position().x, 0.11f);
  EXPECT_EQ(wins, 0);
}

TEST_F(MapMakeCtrlTest, APiecePlacedByHandIsTheLastSoItsEndIsTheWin) {
  eng::GameObject* piece = eng::Instantiate(eng::Resources::Load<eng::GameObject>("Prefabs/Maps/Piece"));
  // No level is built here, so the mover gets its piece directly. The test never sets `finalMap`
  // itself; finding it true at the end shows that the preview did.
  move->CurMap = piece->GetComponent<MapRoot>();
  for (int i = 0; i < 60 * 20 && wins == 0; ++i) RunFrames(1);
  EXPECT_GT(wins, 0);
  EXPECT_TRUE(move->CurMap->finalMap);
}

}  // namespace
}  // namespace qb
