// A fight's enemy side. BM_EnemiesFiring is one frame of 30 enemies (the
// shipped templates, on their levels' weapons) awake around the soldier,
// each seeing him, waiting out its aim delay and firing, with their bullets
// in flight, hitting his body or flying past to his miss targets and going
// back to their pools. The target is a median of 0.15 ms per frame, and its
// allocsPerFrame counter, heap allocations per steady frame, must be 0.
#include "game/config/TableLoader.h"
#include "game/config/Tables.h"
#include "game/core/app/Components.h"
#include "game/core/app/GameMgr.h"
#include "game/core/assets/PoolManager.h"
#include "game/core/events/Paths.h"
#include "game/opponents/Enemy.h"
#include "game/opponents/EnemyAttack.h"
#include "game/opponents/EnemyStats.h"
#include "game/opponents/EnemyWeapon.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerStatusInfo.h"
#include "game/profile/PlayerData.h"

#include "tests/support/FightStandIns.h"

#include "engine/assets/Resources.h"
#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeapCount.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kAssets = std::filesystem::path(QB_SOURCE_DIR) / "assets";
constexpr int kEnemies = 30;
constexpr float kHealth = 1e9f;  // he must outlive the benchmark

struct Fight {
  eng::Engine engine;
  std::filesystem::path folder;
  qb::PlayerStatusInfo* status = nullptr;

  Fight() {
    qb::RegisterAllComponents();
    eng::Content::SetRoot(kAssets);
    eng::Templates::ClearCache();
    eng::Resources::UnloadAll();
    qb::LoadTablesFromFolder(kAssets / "CSV_US");
    std::string pattern = (std::filesystem::temp_directory_path() / "qb-bench-enemies-XXXXXX").string();
    if (mkdtemp(pattern.data())) folder = pattern;
    qb::PlayerData::Instance() = qb::PlayerData();
    qb::PlayerData::Instance().SetDataFolder(folder.string());
    qb::PlayerData::Instance().Init(qb::PlayerData::kSaveFile);
    qb::PlayerData::Instance().my_GameData.NowLevel = 1;
    eng::Random::InitState(3);
    MakeSoldier();
    qb::test::MakeEnemyArc(kEnemies);
  }
  ~Fight() {
    qb::PlayerData::Instance() = qb::PlayerData();
    std::filesystem::remove_all(folder);
  }

  // The soldier as the level scene has him: the body collider "Playerbody"
  // tagged "Player" and four miss targets around him.
  void MakeSoldier() {
    eng::GameObject* soldier = eng::GameObject::Create("Player");
    soldier->set_tag("Player");
    status = soldier->AddComponent<qb::PlayerStatusInfo>();
    qb::PlayerController* controller = soldier->AddComponent<qb::PlayerController>();
    qb::GameMgr::Instance()->player = controller;
    qb::PlayerController::Instance();  // remembered, as the level's first look-up leaves it
    qb::test::AddPlayerBodyAndMissTargets(soldier, controller);
    // A wall far behind him stops the misses, as the map would.
    eng::GameObject* wall = eng::GameObject::Create("Wall");
    wall->AddComponent<eng::BoxCollider>()->set_size({80, 20, 1});
    wall->transform()->set_position({0, 5, -12});
  }


};

void BM_EnemiesFiring(benchmark::State& state) {
  eng::LogCapture quiet;
  Fight fight;
  // Through every aim delay and a few shots each, so every pool and list
  // has its size.
  fight.engine.RunFrame();
  qb::GameMgr::Instance()->set_IsGamePause(false);  // the level has started
  fight.status->playerMaxHp = fight.status->playerCurrentHP = kHealth;
  fight.status->armorNum = 0;
  fight.engine.RunSeconds(12);
  const auto shotsBefore = qb::EnemyStats::Get().shotsFired;
  long long frames = 0, allocations = 0;
  for (auto _ : state) {
    const long long before = static_cast<long long>(eng::HeapCount::Allocations());
    fight.engine.RunFrame();
    allocations += static_cast<long long>(eng::HeapCount::Allocations()) - before;
    ++frames;
  }
  state.counters["allocsPerFrame"] = frames ? static_cast<double>(allocations) / frames : 0.0;
  state.counters["shotsPerFrame"] =
      frames ? static_cast<double>(qb::EnemyStats::Get().shotsFired - shotsBefore) / frames : 0.0;
  state.counters["health"] = fight.status->playerCurrentHP;
  int flying = 0;
  for (qb::EnemyWeapon* weapon : eng::FindObjectsOfType<qb::EnemyWeapon>()) flying += weapon->BulletsInFlight();
  state.counters["bulletsInFlight"] = flying;
}
BENCHMARK(BM_EnemiesFiring)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
