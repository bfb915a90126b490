// The level world's costs. BM_BuildLargestLevel loads the level scene for the
// level with the most spawn points (its pieces made, laid out and filled);
// the target is 30 ms. BM_WalkFrame is one frame of the soldier walking that
// level with everything spawned present (fight stops are ended outside the
// timing, as the weapon would end them); the target is 0.1 ms, and its
// allocsPerFrame counter, heap allocations per steady walking frame, must be
// 0. Frames of the level's events (entering the next piece, which switches
// its objects on, the third-person switch, boarding, the win) are counted
// apart, in allocsPerEventFrame, together with the frame after each: the
// objects a piece switched on start then (an enemy's Start arms it).
#include "game/config/CsvCells.h"
#include "game/config/TableLoader.h"
#include "game/config/Tables.h"
#include "game/core/app/Components.h"
#include "game/core/app/GameMgr.h"
#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"
#include "game/core/events/Paths.h"
#include "game/core/events/SceneName.h"
#include "game/level/MapMgr.h"
#include "game/level/SpawnPoint.h"
#include "game/player/PlayerMovement.h"
#include "game/profile/PlayerData.h"

#include "engine/assets/Resources.h"
#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeapCount.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>

namespace {

const std::filesystem::path kAssets = std::filesystem::path(QB_SOURCE_DIR) / "assets";

// The engine, the tables and a profile of its own, as the boot leaves them.
struct Game {
  eng::Engine engine;
  std::filesystem::path folder;

  Game() {
    qb::RegisterAllComponents();
    eng::Content::SetRoot(kAssets);
    eng::Templates::ClearCache();
    eng::Resources::UnloadAll();
    qb::LoadTablesFromFolder(kAssets / "CSV_US");
    std::string pattern = (std::filesystem::temp_directory_path() / "qb-bench-level-XXXXXX").string();
    if (mkdtemp(pattern.data())) folder = pattern;
    qb::PlayerData::Instance() = qb::PlayerData();
    qb::PlayerData::Instance().SetDataFolder(folder.string());
    qb::PlayerData::Instance().Init(qb::PlayerData::kSaveFile);
  }
  ~Game() {
    qb::PlayerData::Instance() = qb::PlayerData();
    std::filesystem::remove_all(folder);
  }

  // The level whose pieces hold the most spawn points.
  static int LargestLevel() {
    int best = 1;
    std::size_t most = 0;
    for (std::size_t i = 0; i < qb::Struct_Level::Count(); ++i) {
      std::size_t points = 0;
      for (const std::string& name : qb::SplitList(qb::Struct_Level::DatasList[i]->compose, ','))
        if (const eng::GameObject* piece = eng::Templates::Load(std::string(qb::Paths::MapPath) + name))
          points += piece->GetComponentsInChildren<qb::SpawnPoint>(true).size();
      if (points > most) {
        most = points;
        best = static_cast<int>(i) + 1;
      }
    }
    return best;
  }

  // Loads the level scene with `level` started at once.
  void StartLevel(int level) {
    qb::PlayerData::Instance().my_GameData.NowLevel = level;
    qb::GameMgr::Instance()->OpenGameView();
    eng::SceneManager::LoadScene(qb::SceneName::s_GameScene);
  }
};

void BM_BuildLargestLevel(benchmark::State& state) {
  eng::LogCapture quiet;
  Game game;
  const int level = Game::LargestLevel();
  game.StartLevel(level);  // templates loaded and cached once, as after the first level
  for (auto _ : state) {
    game.StartLevel(level);
    benchmark::DoNotOptimize(eng::FindObjectOfType<qb::MapMgr>());
  }
  const qb::MapMgr* map = eng::FindObjectOfType<qb::MapMgr>();
  state.counters["level"] = level;
  state.counters["pieces"] = map ? static_cast<double>(map->MapList.size()) : 0;
  state.counters["enemies"] = map ? map->spawnedEnemies : 0;
}
BENCHMARK(BM_BuildLargestLevel)->Unit(benchmark::kMillisecond);

void BM_WalkFrame(benchmark::State& state) {
  eng::LogCapture quiet;
  Game game;
  const int level = Game::LargestLevel();
  game.StartLevel(level);
  // The glide into first person, then a few frames of walking so every
  // lazily made list has its size.
  game.engine.RunFrames(180);
  long long walkingFrames = 0, walkingAllocations = 0, eventFrames = 0, eventAllocations = 0;
  bool levelEvent = false;
  // Enemies still up fire at him as he walks on; a frame in which a shot
  // lands is a fight's event, like the level's own, and is counted apart.
  const char* const kEvents[] = {qb::Notifications::Next_Map,        qb::Notifications::MoveToThirdPersonView,
                                 qb::Notifications::MoveToTransport, qb::Notifications::GameWin,
                                 qb::Notifications::PlayerGetHit,    qb::Notifications::ArmorGetHitt};
  for (const char* name : kEvents)
    qb::NotificationMgr::Instance().RegisterNotification(
        name, qb::NotificationDelegate(&levelEvent, "bench", [&](qb::NotificationArgs*) { levelEvent = true; }));
  for (auto _ : state) {
    qb::PlayerMovement* mover = eng::FindObjectOfType<qb::PlayerMovement>();
    if (!mover || !mover->allowMove || mover->endSearch) {
      state.PauseTiming();
      if (mover && !mover->allowMove) qb::NotificationMgr::Instance().PostNotification(qb::Notifications::NoEnemiesLeft);
      if (!mover || mover->endSearch) {
        game.StartLevel(level);
        game.engine.RunFrames(180);
      }
      game.engine.RunFrame();
      state.ResumeTiming();
      continue;
    }
    const bool afterEvent = levelEvent;
    levelEvent = false;
    const long long before = static_cast<long long>(eng::HeapCount::Allocations());
    game.engine.RunFrame();
    const long long made = static_cast<long long>(eng::HeapCount::Allocations()) - before;
    if (levelEvent || afterEvent) {
      eventAllocations += made;
      ++eventFrames;
    } else {
      walkingAllocations += made;
      ++walkingFrames;
    }
  }
  qb::NotificationMgr::Instance().UnRegisterNotification(qb::NotificationDelegate(&levelEvent, "bench", {}));
  state.counters["allocsPerFrame"] = walkingFrames ? static_cast<double>(walkingAllocations) / walkingFrames : 0.0;
  state.counters["allocsPerEventFrame"] = eventFrames ? static_cast<double>(eventAllocations) / eventFrames : 0.0;
  state.counters["level"] = level;
}
BENCHMARK(BM_WalkFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
