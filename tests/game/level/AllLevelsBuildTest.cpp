#include "LevelTestSupport.h"
#include "game/config/CsvCells.h"
#include "game/config/TableLoader.h"
#include "game/config/Tables.h"
#include "game/core/app/Components.h"
#include "game/core/app/GameMgr.h"
#include "game/core/events/Paths.h"
#include "game/core/events/SceneName.h"
#include "game/level/MapMgr.h"
#include "game/level/MapRoot.h"
#include "game/level/SpawnMgr.h"
#include "game/profile/PlayerData.h"

#include "engine/assets/Resources.h"
#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

namespace qb::test {
namespace {

// The shipped tables and content, and a profile folder of the test's own.
class AllLevels : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAllComponents();
    std::string pattern = (std::filesystem::temp_directory_path() / "qb-levels-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    ASSERT_TRUE(LoadTablesFromFolder(assets / "CSV_US").Ok());
  }
  void TearDown() override {
    PlayerData::Instance() = PlayerData();
    ClearAllTables();
    std::filesystem::remove_all(folder);
  }

  // The profile's next level, as the level scene builds it, ten frames on.
  void Enter(eng::Engine& engine, int level) {
    PlayerData::Instance().my_GameData.NowLevel = level;
    ASSERT_TRUE(eng::SceneManager::LoadScene(SceneName::s_GameScene));
    engine.RunFrames(10);
  }

  const std::filesystem::path assets = std::string(QB_SOURCE_DIR) + "/assets";
  std::filesystem::path folder;
};

// Every level of the shipped tables, started at once in the shipped level
// scene: it builds its pieces, fills them and logs no error.
TEST_F(AllLevels, EveryLevelBuildsInTheLevelSceneWithoutAnError) {
  ASSERT_EQ(Struct_Level::Count(), 51u);
  for (int level = 1; level <= 51; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    eng::Engine engine;
    StartShippedProfile(assets, folder, level);
    eng::LogCapture log;
    ASSERT_TRUE(eng::SceneManager::LoadScene(SceneName::s_GameScene));
    engine.RunFrames(30);
    for (const auto& line : log.Lines())
      if (line.level == eng::LogLevel::Error) ADD_FAILURE() << line.text;
    const MapMgr* map = eng::FindObjectOfType<MapMgr>(true);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->levelNumber(), level);
    const std::size_t pieces = SplitList(Struct_Level::Row(static_cast<std::size_t>(level - 1))->compose, ',').size();
    EXPECT_EQ(map->MapList.size(), pieces);
    EXPECT_GT(map->spawnedEnemies, 0);
    for (const auto& piece : map->MapList) EXPECT_TRUE(piece->spawnMgr);
  }
}

// The next level reloads the level scene: nothing of the last level's world
// (pieces, what the spawners placed at the scene root, end ground, vehicle)
// is left over.
TEST_F(AllLevels, TheNextLevelStartsFromAnEmptyWorld) {
  eng::Engine engine;
  StartShippedProfile(assets, folder, 1);
  Enter(engine, 1);
  const MapMgr* first = eng::FindObjectOfType<MapMgr>(true);
  ASSERT_NE(first, nullptr);
  std::vector<eng::Ref<eng::GameObject>> leftovers = {first->endGround, first->endTransport};
  for (const auto& piece : first->MapList)
    for (const auto& enemy : piece->spawnMgr->curEnemy) leftovers.push_back(enemy);
  ASSERT_GT(leftovers.size(), 2u);
  // Nor are the meshes of its pieces (the desert's; level 2 is in the snow).
  std::vector<std::weak_ptr<eng::Mesh>> pieceMeshes;
  for (const auto& piece : first->MapList)
    if (eng::Transform* ground = piece->map ? piece->map->Find("Mesh_main") : nullptr)
      if (const auto* renderer = ground->gameObject()->GetComponent<eng::MeshRenderer>()) pieceMeshes.push_back(renderer->mesh);
  ASSERT_EQ(pieceMeshes.size(), first->MapList.size());

  Enter(engine, 2);
  for (const auto& object : leftovers) EXPECT_FALSE(object);
  for (const auto& mesh : pieceMeshes) EXPECT_TRUE(mesh.expired()) << "a mesh of level 1's pieces is still held " << mesh.use_count();
  const MapMgr* second = eng::FindObjectOfType<MapMgr>(true);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->levelNumber(), 2);
  // Mend: the level's enemy count starts again with each build.
  EXPECT_EQ(GameMgr::Instance()->enemyCount, second->spawnedEnemies);
}

// What only an earlier level used (here the first boss, of level 10) is
// kept while the next level is played, in case it comes back, and let go
// after that.
TEST_F(AllLevels, TemplatesOnlyAnEarlierLevelUsedAreLetGoALevelLater) {
  eng::Engine engine;
  StartShippedProfile(assets, folder, 10);
  Enter(engine, 10);
  eng::Ref<eng::GameObject> boss(eng::Templates::Load(std::string(Paths::BossPath) + "Boss1"));
  ASSERT_TRUE(boss);
  for (int level : {11, 12}) {
    Enter(engine, level);
    EXPECT_EQ(static_cast<bool>(boss), level == 11) << "after level " << level << " is built";
  }
}

}  // namespace
}  // namespace qb::test
