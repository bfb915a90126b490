/*
 * Builds levels from small table rows and checks what the level builder makes of them: the placing
 * and showing of pieces, the scenery at the end, the weather, the spawners and the handling of bad
 * rows. Tests follow one path: fill the tables, call `Build`, then step with `NextMap` or run
 * frames and look at the result. Level tables, notification counts and the static player hooks
 * outlive a single build, so tests that build repeatedly or set a hook have to clear up after
 * themselves.
 */
#include "LevelTestSupport.h"

#include "game/level/ViewCamera.h"

#include "engine/render/Material.h"

namespace qb::test {
namespace {

class MapMgrTest : public LevelTest {};

// Which pieces are shown after the build and after entering each next piece.
TEST_F(MapMgrTest, AtMostThreePiecesAreShownAsTheSoldierMovesOn) {
  struct Case {
    std::string compose;
    std::vector<std::vector<bool>> shownAfterEachStep;  // [0] after the build, [k] after entering piece k
  };
  // The window is the current piece and its neighbours on either side. On entering piece 2 of
  // five, pieces 1, 2 and 3 are shown; at either end of the level the window shrinks to two.
  const std::vector<Case> cases = {
      {"Piece", {{true}}},
      {"Piece,Piece", {{true, true}, {true, true}}},
      {"Piece,Piece,Piece,Piece,Piece",
       {{true, true, false, false, false},
        {true, true, true, false, false},
        {false, true, true, true, false},
        {false, false, true, true, true},
        {false, false, false, true, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.compose);
    // Each case reuses level 1, so the former row has to go first, and the counts must restart for
    // the totals checked below to belong to this build alone.
    Struct_Level::Clear();
    posted.clear();
    SetLevels(LevelRow(1, c.compose));
    MapMgr* map = Build(1);
    ASSERT_EQ(map->MapList.size(), c.shownAfterEachStep.size());
    EXPECT_TRUE(map->MapList.back()->finalMap);
    // Written as `i + 1 < size` because the size is unsigned, and subtracting 1 from an empty
    // list's size would wrap around.
    for (std::size_t i = 0; i + 1 < map->MapList.size(); ++i) EXPECT_FALSE(map->MapList[i]->finalMap);
    for (std::size_t i = 0; i < map->MapList.size(); ++i)
      EXPECT_FLOAT_EQ(map->MapList[i]->transform()->position().x, 70.0f * static_cast<float>(i));
    EXPECT_EQ(Shown(*map), c.shownAfterEachStep[0]);
    for (std::size_t k = 1; k < c.shownAfterEachStep.size(); ++k) {
      map->NextMap();
      EXPECT_EQ(map->curMapIndex, static_cast<int>(k));
      EXPECT_EQ(map->curMap.get(), map->MapList[k].get());
      EXPECT_EQ(Shown(*map), c.shownAfterEachStep[k]) << "after entering piece " << k;
    }
    EXPECT_EQ(posted[Notifications::Load_Map], 1);
    // The build itself does not count as a move: five pieces give one Load_Map and four Next_Map.
    EXPECT_EQ(posted[Notifications::Next_Map], static_cast<int>(c.shownAfterEachStep.size()) - 1);
    eng::Destroy(map->gameObject());
  }
}

TEST_F(MapMgrTest, PiecesJoinExitToEntry) {
  SetLevels(LevelRow(1, "Piece,Piece"));
  MapMgr* map = Build(1);
  const MapRoot& first = *map->MapList[0];
  const MapRoot& second = *map->MapList[1];
  EXPECT_EQ(first.mapSize, 70);
  EXPECT_FLOAT_EQ(first.mapExit->position().x, 35.0f);
  EXPECT_FLOAT_EQ(first.mapEnter->position().x, -35.0f);
  // The second piece is centred at x = 70 and its entry lies 35 before that, which is the first
  // piece's exit at x = 35.
  EXPECT_FLOAT_EQ(second.mapEnter->position().x, first.mapExit->position().x);
}

TEST_F(MapMgrTest, AnUnknownLevelNumberGoesBackToLevelOneAndIsSaved) {
  SetLevels(LevelRow(1, "Piece") + LevelRow(2, "Piece,Piece"));
  // None of these numbers has a row. Level 2 has two pieces, so finding a single piece below
  // proves that level 1 was really built and not merely reported.
  for (int level : {0, 52, -3}) {
    SCOPED_TRACE(level);
    MapMgr* map = Build(level);
    EXPECT_EQ(map->levelNumber(), 1);
    EXPECT_EQ(map->MapList.size(), 1u);
    EXPECT_EQ(PlayerData::Instance().my_GameData.NowLevel, 1);
    // A second PlayerData reads the save file from the test's folder, so this sees what was
    // written to disk and not the value held in memory.
    PlayerData reopened;
    reopened.SetDataFolder(folder.string());
    reopened.Init(PlayerData::kSaveFile);
    EXPECT_EQ(reopened.my_GameData.NowLevel, 1) << "the reset is saved";
    eng::Destroy(map->gameObject());
  }
}

TEST_F(MapMgrTest, TheLaterOfTwoLocationRowsWithTheStyleIsUsed) {
  Struct_Location::Clear();
  // Both rows carry the style 1 and differ only in the ground's name, which tells which of them
  // was picked.
  ParseTableText<Struct_Location>("1#0#Ground#Sky_Test#Car#\n1#0#Ground2#Sky_Test#Car#\n");
  SetLevels(LevelRow(1, "Piece"));
  MapMgr* map = Build(1);
  ASSERT_NE(map->curLevelLocation(), nullptr);
  EXPECT_EQ(map->curLevelLocation()->ground_name, "Ground2");
  ASSERT_TRUE(map->endGround);
  EXPECT_EQ(map->endGround->name(), "Ground2(Clone)");
}

TEST_F(MapMgrTest, EndGroundSitsAtTheOriginOrUnderTheLastPiece) {
  // The rows differ only in their last argument: 1 puts the ground at the origin with no parent, 0
  // hangs it under the last piece, here at x = 70.
  SetLevels(LevelRow(1, "Piece,Piece", "1", "0", 1, 0, 1) + LevelRow(2, "Piece,Piece", "1", "0", 1, 0, 0));
  MapMgr* atOrigin = Build(1);
  ASSERT_TRUE(atOrigin->endGround);
  EXPECT_EQ(atOrigin->endGround->transform()->parent(), nullptr);
  EXPECT_EQ(atOrigin->endGround->transform()->position(), glm::vec3(0.0f));
  eng::Destroy(atOrigin->gameObject());

  MapMgr* underLast = Build(2);
  ASSERT_TRUE(underLast->endGround);
  EXPECT_EQ(underLast->endGround->transform()->parent(), underLast->MapList.back()->transform());
  EXPECT_FLOAT_EQ(underLast->endGround->transform()->position().x, 70.0f);
}

TEST_F(MapMgrTest, TheShopLevelEndsAtTheShopCarWhateverTheLocationSays) {
  SetLevels(LevelRow(1, "Piece,Piece", "1", "0", 1, 1) + LevelRow(2, "Piece,Piece", "1", "0", 1, 0));
  // The camera has to exist before the build, as it is during the build that it is given the end
  // vehicle to look at.
  eng::GameObject* overview = eng::GameObject::Create("ViewCamera");
  ViewCamera* camera = overview->AddComponent<ViewCamera>();
  MapMgr* shop = Build(1);
  ASSERT_TRUE(shop->endTransport);
  EXPECT_EQ(shop->endTransport->name(), "shangdian01(Clone)");
  EXPECT_EQ(shop->endTransport->transform()->parent(), shop->MapList.back()->mapExit.get());
  EXPECT_EQ(camera->mapEndObj.get(), shop->endTransport->transform());
  eng::Destroy(shop->gameObject());

  MapMgr* plain = Build(2);
  ASSERT_TRUE(plain->endTransport);
  EXPECT_EQ(plain->endTransport->name(), "Car(Clone)");
}

TEST_F(MapMgrTest, WeatherLightAndSkyFollowAMomentAfterTheBuild) {
  SetLevels(LevelRow(1, "Piece", "1", "0", 1, 0, 0, 1) + LevelRow(2, "Piece", "1", "0", 1, 0, 0, 0));
  MapMgr* rainy = Build(1);
  EXPECT_FALSE(rainy->levelLight) << "set on the timer, not at once";
  // The weather and light are set by a timer, so a few frames must pass before they can be
  // checked. The dry level needs the same wait, or the lack of rain would prove nothing.
  RunFrames(3);
  EXPECT_TRUE(rainy->isRainy);
  ASSERT_TRUE(rainy->eff_Rain);
  ASSERT_TRUE(rainy->levelLight);
  EXPECT_TRUE(rainy->levelLight->activeSelf());
  ASSERT_TRUE(rainy->levelSkybox);
  EXPECT_EQ(eng::RenderSettings::skybox, rainy->levelSkybox);
  eng::Destroy(rainy->gameObject());

  MapMgr* dry = Build(2);
  RunFrames(3);
  EXPECT_FALSE(dry->isRainy);
  EXPECT_FALSE(dry->eff_Rain);
}

TEST_F(MapMgrTest, TheRainFollowsThePlayer) {
  SetLevels(LevelRow(1, "Piece", "1", "0", 1, 0, 0, 1));
  eng::GameObject* soldier = eng::GameObject::Create("Soldier");
  soldier->transform()->set_position({5, 1.6f, 2});
  MapMgr::playerTransform = [soldier] { return soldier->transform(); };
  MapMgr* map = Build(1);
  RunFrames(3);
  ASSERT_TRUE(map->eff_Rain);
  // The rain sits 2 below the player and 2 ahead of him, so a player at height 1.6 has it at -0.4.
  const glm::vec3 expected = glm::vec3(5, 1.6f, 2) - glm::vec3(0, 2, 0) + 2.0f * soldier->transform()->forward();
  EXPECT_NEAR(glm::distance(map->eff_Rain->transform()->position(), expected), 0.0f, 1e-4f);
  // The hook is static and would otherwise go on handing this test's soldier to later tests.
  MapMgr::playerTransform = nullptr;
}

// Mend: a list shorter than the pieces used to be read past its end.
TEST_F(MapMgrTest, ShortEnemyListsWarnAndTheLastValueServesTheRemainingPieces) {
  SetLevels(LevelRow(1, "Piece,Piece,Piece", "2", "1"));
  eng::LogCapture log;
  MapMgr* map = Build(1);
  EXPECT_EQ(map->enemyLevelArray, (std::vector<int>{2, 2, 2}));
  EXPECT_EQ(map->enemyTeamIdArray, (std::vector<int>{1, 1, 1}));
  for (const auto& piece : map->MapList) {
    EXPECT_EQ(piece->spawnMgr->enemyLevel, 2);
    EXPECT_EQ(piece->spawnMgr->enemyTeam_id, 1);
  }
  // One warning for each short list, not for each piece that had to borrow a value: two lists give
  // 2, though four values were filled in.
  EXPECT_EQ(log.CountAt(eng::LogLevel::Warning), 2);
  EXPECT_TRUE(Logged(log, eng::LogLevel::Warning, "level 1: enemy_level"));
  EXPECT_TRUE(Logged(log, eng::LogLevel::Warning, "level 1: enemyTeam_id"));
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 0);
}

// Mend: a style with no location row left the level without ground, vehicle or sky.
TEST_F(MapMgrTest, AStyleWithNoLocationRowIsAnErrorAndTheFirstRowServes) {
  SetLevels(LevelRow(1, "Piece", "1", "0", 9));
  eng::LogCapture log;
  MapMgr* map = Build(1);
  EXPECT_TRUE(Logged(log, eng::LogLevel::Error, "level 1: no location row for location_style 9"));
  ASSERT_NE(map->curLevelLocation(), nullptr);
  // The level asks for style 9, so the first row is taken for its place in the table and not for
  // its style.
  EXPECT_EQ(map->curLevelLocation(), Struct_Location::DatasList.front().get());
  EXPECT_TRUE(map->endGround);
  EXPECT_TRUE(map->endTransport);
}

TEST_F(MapMgrTest, BuildFailuresAreLoggedAndStopTheBuild) {
  // The three rows fail at different depths: no piece named, a piece that cannot be loaded, and a
  // piece that loads but has no spawner. Only the last still keeps its piece and posts Load_Map.
  SetLevels(LevelRow(1, "") + LevelRow(2, "Missing") + LevelRow(3, "NoSpawner"));
  {
    // Each build gets its own capture, so a message logged by one cannot satisfy the check on
    // another.
    eng::LogCapture log;
    MapMgr* map = Build(1);
    EXPECT_TRUE(Logged(log, eng::LogLevel::Error, "配置表ID不存在"));
    EXPECT_TRUE(map->MapList.empty());
    eng::Destroy(map->gameObject());
  }
  {
    eng::LogCapture log;
    MapMgr* map = Build(2);
    EXPECT_TRUE(Logged(log, eng::LogLevel::Error, "没有地图节点"));
    // The counts are not cleared between the blocks, so this 0 covers the first build as well.
    EXPECT_EQ(posted[Notifications::Load_Map], 0);
    eng::Destroy(map->gameObject());
  }
  {
    eng::LogCapture log;
    MapMgr* map = Build(3);
    EXPECT_TRUE(Logged(log, eng::LogLevel::Error, "未找到怪物生成器"));
    EXPECT_EQ(map->MapList.size(), 1u);
    EXPECT_EQ(posted[Notifications::Load_Map], 1);
  }
}

// Mend: the spawners of hidden pieces are filled too, and what they place
// (at the scene root) is hidden and shown with the piece.
TEST_F(MapMgrTest, EnemiesOfHiddenPiecesWaitHiddenUntilThePieceIsShown) {
  SetLevels(LevelRow(1, "Piece,Piece,Piece,Piece,Piece"));
  MapMgr* map = Build(1);
  // Also checks on each call that the spawner holds its 2 enemies, so a count of 0 shown means
  // hidden ones and not an unfilled piece.
  auto enemiesShown = [&](std::size_t piece) {
    const SpawnMgr& spawner = *map->MapList[piece]->spawnMgr;
    EXPECT_EQ(spawner.curEnemy.size(), 2u) << "piece " << piece;
    int shown = 0;
    for (const auto& enemy : spawner.curEnemy) shown += enemy->activeInHierarchy() ? 1 : 0;
    return shown;
  };
  // Five pieces with 2 enemies each, counted at once although only the first two pieces are shown.
  EXPECT_EQ(map->spawnedEnemies, 10);
  EXPECT_EQ(enemiesShown(0), 2);
  EXPECT_EQ(enemiesShown(1), 2);
  EXPECT_EQ(enemiesShown(2), 0);
  EXPECT_EQ(enemiesShown(3), 0);
  EXPECT_FALSE(map->MapList[3]->spawnMgr->curHostage.front()->activeSelf());
  map->NextMap();
  map->NextMap();  // on piece 2: pieces 1, 2, 3 shown
  EXPECT_EQ(enemiesShown(0), 0) << "hidden with the piece left behind, though not its children";
  EXPECT_EQ(enemiesShown(2), 2);
  EXPECT_EQ(enemiesShown(3), 2);
  EXPECT_TRUE(map->MapList[3]->spawnMgr->curHostage.front()->activeSelf());
  EXPECT_EQ(enemiesShown(4), 0);
}

TEST_F(MapMgrTest, TheCurrentPieceGoesToThePlayersMover) {
  SetLevels(LevelRow(1, "Piece,Piece,Piece"));
  std::vector<MapRoot*> handed;
  // Called once for the build and once for each real move, so two moves through three pieces hand
  // over three pieces, in order.
  MapMgr::setPlayerMap = [&handed](MapRoot* piece) { handed.push_back(piece); };
  MapMgr* map = Build(1);
  map->NextMap();
  map->NextMap();
  map->NextMap();  // past the last piece: nothing changes
  // The callback holds a reference to the local `handed`, so it must not outlive this test.
  MapMgr::setPlayerMap = nullptr;
  ASSERT_EQ(handed.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(handed[i], map->MapList[i].get());
  EXPECT_TRUE(map->MapList[2]->spawnMgr->isCurSpawnMgr);
  EXPECT_FALSE(map->MapList[0]->spawnMgr->isCurSpawnMgr);
  EXPECT_EQ(posted[Notifications::Next_Map], 2);
}

}  // namespace
}  // namespace qb::test
