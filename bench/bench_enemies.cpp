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
    MakeEnemies();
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
    eng::GameObject* body = eng::GameObject::Create("Playerbody", soldier->transform());
    body->set_tag("Player");
    auto* box = body->AddComponent<eng::BoxCollider>();
    box->set_size({0.6f, 1.5f, 0.4f});
    box->set_center({0, 0.78f, 0});
    const glm::vec3 misses[] = {{-1.2f, 1.7f, 0.6f}, {1.2f, 1.5f, 0.6f}, {-0.8f, 2.4f, 0.2f}, {0.9f, 0.6f, 0.4f}};
    for (int i = 0; i < 4; ++i) {
      eng::GameObject* miss = eng::GameObject::Create("RandomTarget" + std::to_string(i), soldier->transform());
      miss->transform()->set_localPosition(misses[i]);
      controller->randomTargets.emplace_back(miss->transform());
    }
    // A wall far behind him stops the misses, as the map would.
    eng::GameObject* wall = eng::GameObject::Create("Wall");
    wall->AddComponent<eng::BoxCollider>()->set_size({80, 20, 1});
    wall->transform()->set_position({0, 5, -12});
  }

  // Enemies of the first level's kinds, in an arc 15 to 30 units in front,
  // each on an enemy weapon of the table and a low enemy level.
  void MakeEnemies() {
    std::vector<eng::GameObject*> kinds;
    for (std::size_t i = 0; i < qb::Struct_Enemy::Count() && kinds.size() < 4; ++i)
      if (eng::GameObject* t = eng::Resources::Load<eng::GameObject>(std::string(qb::Paths::EnemyPath) +
                                                                     qb::Struct_Enemy::Row(i)->res_name))
        kinds.push_back(t);
    const int weapons = static_cast<int>(std::max<std::size_t>(1, qb::Struct_EnemyWeapons::Count()));
    for (int i = 0; i < kEnemies && !kinds.empty(); ++i) {
      const float angle = -1.0f + 2.0f * static_cast<float>(i) / (kEnemies - 1);
      const float range = 15.0f + static_cast<float>(i % 4) * 5.0f;
      const glm::vec3 at{range * std::sin(angle), 0, range * std::cos(angle)};
      eng::GameObject* enemy = eng::Instantiate(kinds[static_cast<std::size_t>(i) % kinds.size()], at,
                                                glm::quat(1, 0, 0, 0));
      enemy->transform()->LookAt({0, 0, 0});
      if (auto* attack = enemy->GetComponent<qb::EnemyAttack>()) {
        attack->weaponID = i % weapons;
        attack->look = true;  // no actions here: the spawner has such enemies face the soldier
      }
      if (auto* e = enemy->GetComponent<qb::Enemy>()) e->GenerateEnemyLevel(i % 3);
    }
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
